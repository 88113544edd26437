#pragma once

#include <QWidget>

#include <string>

class QLineEdit;
struct CChartSettings;
struct PrefIntField;
namespace crv {
struct QuoteServiceAddresses;
}

// One page of the Preferences sheet: shows its fields of the settings and reads
// them back with validation.
class CPrefPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Shows the page's fields of the values in its controls.
    virtual void Load(const CChartSettings& values, const crv::QuoteServiceAddresses& urls) = 0;
    // Reads the controls into the page's fields, in the page's order. On the first
    // control whose text is rejected returns that control and sets message; the
    // fields read before it are already stored. Returns nullptr when all are valid.
    virtual QWidget* Save(CChartSettings& values, crv::QuoteServiceAddresses& urls, std::string& message) const = 0;

protected:
    // A plain edit box for an integer field, named after the field's member.
    QLineEdit* MakeIntegerEdit(const PrefIntField& field);
    static void ShowInteger(QLineEdit* edit, int value);
    // Stores the edit's integer in the field when it is an integer in the field's range.
    static QWidget* ReadInteger(QLineEdit* edit, const PrefIntField& field, CChartSettings& values,
                                std::string& message);
};
