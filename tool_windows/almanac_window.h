#pragma once
// "Almanakka": one instant's almanac page. Date and time in UTC, the table of
// bodies with GHA, Dec, SHA, HP and SD, updated as the instant changes; "Nyt"
// sets the current time; "Kopioi" and Ctrl+C copy the table as tab-separated
// text. Non-modal.
#include <functional>

#include <QDateTime>
#include <QWidget>

class QDateEdit;
class QLabel;
class QTableWidget;
class QTimeEdit;

namespace tool_windows {

class AlmanacWindow : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // `clock` gives the current time in UTC for "Nyt" (the system clock by default).
    explicit AlmanacWindow(QWidget* parent = nullptr, Clock clock = {});

    void setInstant(const QDateTime& utc);
    QDateTime instant() const;
    // The table with its header row, tab-separated, one line per row.
    QString tableText() const;

private:
    void showNow();
    void copyTable();
    void updatePage();

    Clock clock_;
    QDateEdit* date_ = nullptr;
    QTimeEdit* time_ = nullptr;
    QLabel* ghaAries_ = nullptr;
    QLabel* warnings_ = nullptr;
    QTableWidget* table_ = nullptr;
};

} // namespace tool_windows
