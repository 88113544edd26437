#pragma once

#include <QDialog>

#include <array>

class QLabel;

namespace crv {

// The data box's window: a small modeless box with six labels and their values.
// It has no close button, and Enter and Escape leave it open: it goes away only
// when its owner destroys it.
class DataBoxWindow : public QDialog {
    Q_OBJECT

public:
    enum Value { kDate, kClose, kHigh, kLow, kOpen, kVolume, kValueCount };

    explicit DataBoxWindow(QWidget* owner);

    // Shows a value; a value wider than its place widens its label and the box.
    void SetValue(Value value, const QString& text);
    QString ValueText(Value value) const;
    // Centres the box over a window, never left of or above its top-left corner.
    void CentreOver(const QWidget& window);

public slots:
    void accept() override {}
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::array<QLabel*, kValueCount> m_values{};
    // Pixels between the widest value and the box's right edge.
    int m_edge = 0;
};

} // namespace crv
