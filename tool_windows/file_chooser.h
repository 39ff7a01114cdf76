#pragma once
// The save-file dialog behind a small interface, so that tests never open
// it.
#include <QString>

class QWidget;

namespace tool_windows {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The file to save to, or empty when the user cancels. `filters` are a
    // file dialog's filter list; `selectedFilter` gets the chosen one.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& filters,
                                 QString* selectedFilter) = 0;
};

// The platform's own file dialog.
class QtFileChooser : public FileChooser {
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& filters,
                         QString* selectedFilter) override;
};

} // namespace tool_windows
