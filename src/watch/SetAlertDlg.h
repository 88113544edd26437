#pragma once

#include "watch/PriceAlert.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace crv {

// "Set Alert": the "alert above" and "alert below" prices of one watch item. Each level
// is on when its box is ticked; OK refuses a price that is not a number above 0, and a
// "below" price that is not under the "above" one. A level set here is armed again,
// even when it had fired.
class SetAlertDlg : public QDialog {
    Q_OBJECT

public:
    SetAlertDlg(const std::string& symbol, const std::string& last, const PriceAlert& current,
                QWidget* parent = nullptr);

    // The levels as the dialog shows them now.
    PriceAlert Alert() const;
    // Why the levels shown cannot be taken; empty when they can.
    QString Problem() const;

    QCheckBox* AboveBox() const { return m_aboveBox; }
    QLineEdit* AboveEdit() const { return m_aboveEdit; }
    QCheckBox* BelowBox() const { return m_belowBox; }
    QLineEdit* BelowEdit() const { return m_belowEdit; }
    QLabel* ProblemLabel() const { return m_problem; }

    void accept() override;

private:
    QCheckBox* m_aboveBox = nullptr;
    QLineEdit* m_aboveEdit = nullptr;
    QCheckBox* m_belowBox = nullptr;
    QLineEdit* m_belowEdit = nullptr;
    QLabel* m_problem = nullptr;
};

} // namespace crv
