#pragma once

#include <QDialog>

class QLabel;

// "About Corvane": the program icon, the name with its version and the release date.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // "Corvane" + " " + "Version " + " " + "1.56": two blanks before the number.
    static QString VersionLine();

    QLabel* VersionLabel() const { return m_version; }
    QLabel* DateLabel() const { return m_date; }

private:
    QLabel* m_version;
    QLabel* m_date;
};
