#pragma once

#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QLineEdit;
struct CChartSettings;

namespace crv {

struct QuoteServiceAddresses;
struct SettingsField;

// One page of the Preferences sheet: shows its fields of the settings and reads
// them back with validation.
class PreferencePage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Shows the page's fields of the values in its controls.
    virtual void Load(const CChartSettings& values, const QuoteServiceAddresses& urls) = 0;
    // Reads the controls into the page's fields, in the page's order. On the first
    // control whose text is rejected returns that control and sets message; the
    // fields read before it are already stored. Returns nullptr when all are valid.
    virtual QWidget* Save(CChartSettings& values, QuoteServiceAddresses& urls, std::string& message) const = 0;

protected:
    // A plain edit box for a field, named after the field's member; any text can be typed.
    QLineEdit* MakeEdit(const SettingsField& field);
    // Shows the fields of the edit boxes made so far.
    void ShowEdits(const CChartSettings& values) const;
    // Reads the edit boxes in the order they were made. A field takes its edit's text when
    // it is an integer in the field's range, or for the text field at most its length.
    QWidget* ReadEdits(CChartSettings& values, std::string& message) const;

private:
    std::vector<std::pair<const SettingsField*, QLineEdit*>> m_edits;
};

} // namespace crv
