#pragma once

#include <QDate>
#include <QDialog>

#include <functional>
#include <string>

class QDateEdit;

namespace crv {

class Prompt;

// Charts > Date Range...: the first and the last day a chart shows. Both edits are
// limited to the days of the history; OK with a first date after the last one (or
// dates the range check turns down) says so and keeps the dialog open.
class DateRangeDlg : public QDialog {
    Q_OBJECT

public:
    // oldest and newest bound both edits; first and last are proposed (kept inside them).
    DateRangeDlg(QDate oldest, QDate newest, QDate first, QDate last, Prompt& prompt, QWidget* parent = nullptr);

    // The dates chosen, valid once the dialog was closed with OK.
    QDate m_first;
    QDate m_last;

    QDateEdit* FirstEdit() const { return m_firstEdit; }
    QDateEdit* LastEdit() const { return m_lastEdit; }

    // A further check of the dates on OK: the message to show, or empty when they will do.
    void SetRangeCheck(std::function<std::string(QDate first, QDate last)> check) { m_check = std::move(check); }

    void accept() override;

    // The message of a first date later than the last one.
    static const char* OrderMessage();

private:
    Prompt& m_prompt;
    std::function<std::string(QDate, QDate)> m_check;
    QDateEdit* m_firstEdit;
    QDateEdit* m_lastEdit;
};

} // namespace crv
