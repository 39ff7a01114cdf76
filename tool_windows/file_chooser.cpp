#include "tool_windows/file_chooser.h"

#include <QFileDialog>

namespace tool_windows {

QString QtFileChooser::saveFileName(QWidget* parent, const QString& caption, const QString& filters,
                                    QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, QString(), filters, selectedFilter);
}

} // namespace tool_windows
