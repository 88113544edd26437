#include "settings/PrefPage.h"

#include "settings/PreferenceRules.h"

#include <QLineEdit>

QLineEdit* CPrefPage::MakeIntegerEdit(const PrefIntField& field)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(field.objectName);
    return edit;
}

void CPrefPage::ShowInteger(QLineEdit* edit, int value)
{
    edit->setText(QString::number(value));
}

QWidget* CPrefPage::ReadInteger(QLineEdit* edit, const PrefIntField& field, CChartSettings& values,
                                std::string& message)
{
    const PrefCheck check = CheckIntegerText(edit->text().toStdString(), field.minimum, field.maximum);
    if (!check.value) {
        message = check.message;
        return edit;
    }
    values.*field.member = *check.value;
    return nullptr;
}
