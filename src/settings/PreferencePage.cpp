#include "settings/PreferencePage.h"

#include "settings/PreferenceRules.h"

#include <QLineEdit>

namespace crv {

QLineEdit* PreferencePage::MakeEdit(const SettingsField& field)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(field.objectName));
    m_edits.emplace_back(&field, edit);
    return edit;
}

void PreferencePage::ShowEdits(const CChartSettings& values) const
{
    for (const auto& [field, edit] : m_edits) {
        if (field->member != nullptr)
            edit->setText(QString::number(values.*field->member));
        else
            edit->setText(QString::fromStdString(values.*field->text));
    }
}

QWidget* PreferencePage::ReadEdits(CChartSettings& values, std::string& message) const
{
    for (const auto& [field, edit] : m_edits) {
        if (field->member == nullptr) {
            const QString text = edit->text();
            message = CheckTextLength(static_cast<std::size_t>(text.size()), static_cast<std::size_t>(field->maximum));
            if (!message.empty())
                return edit;
            values.*field->text = text.toStdString();
            continue;
        }
        const PrefCheck check = CheckIntegerText(edit->text().toStdString(), field->minimum, field->maximum);
        if (!check.value) {
            message = check.message;
            return edit;
        }
        values.*field->member = *check.value;
    }
    return nullptr;
}

} // namespace crv
