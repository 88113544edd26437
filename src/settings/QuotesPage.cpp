#include "settings/QuotesPage.h"

#include "settings/ChartSettings.h"
#include "settings/QuoteServiceAddresses.h"
#include "settings/SettingsFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLineEdit* UrlEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(260);
    return edit;
}

QWidget* ReadUrl(QLineEdit* edit, std::string& target, std::string& message)
{
    const std::string url = edit->text().trimmed().toStdString();
    message = crv::CheckServiceUrl(url);
    if (!message.empty())
        return edit;
    target = url;
    return nullptr;
}

} // namespace

CQuotesPage::CQuotesPage(QWidget* parent) : crv::PreferencePage(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* server = new QGroupBox(tr("Server"), this);
    auto* serverLayout = new QVBoxLayout(server);
    m_server = new QButtonGroup(this);
    auto* basic = new QRadioButton(tr("Yahoo- Basic"), server);
    basic->setObjectName(QStringLiteral("m_quoteServer_0"));
    auto* realTime = new QRadioButton(tr("Yahoo- ECN Real Time"), server);
    realTime->setObjectName(QStringLiteral("m_quoteServer_1"));
    m_server->addButton(basic, static_cast<int>(crv::QuoteServer::Basic));
    m_server->addButton(realTime, static_cast<int>(crv::QuoteServer::RealTime));
    serverLayout->addWidget(basic);
    serverLayout->addWidget(realTime);
    layout->addWidget(server);

    // Off (0) or 1 to 60 minutes: a box to turn it on and the minutes beside it.
    const crv::SettingsField& field = *crv::FieldsOfPage(crv::PrefPage::kWatchLists).front();
    auto* update = new QGroupBox(tr(field.group), this);
    auto* updateRow = new QHBoxLayout(update);
    m_refresh = new QCheckBox(tr(field.label), update);
    m_refresh->setObjectName(QStringLiteral("m_watchRefresh"));
    m_refreshMinutes = new QSpinBox(update);
    m_refreshMinutes->setObjectName(QLatin1String(field.objectName));
    m_refreshMinutes->setRange(1, field.maximum);
    m_refreshMinutes->setSuffix(tr(" minutes"));
    updateRow->addWidget(m_refresh);
    updateRow->addWidget(m_refreshMinutes);
    updateRow->addStretch();
    connect(m_refresh, &QCheckBox::toggled, m_refreshMinutes, &QWidget::setEnabled);
    layout->addWidget(update);

    auto* service = new QGroupBox(tr("Quote Service"), this);
    auto* rows = new QFormLayout(service);
    m_history = UrlEdit(service, "m_history");
    m_basic = UrlEdit(service, "m_basic");
    m_realTime = UrlEdit(service, "m_realTime");
    rows->addRow(tr("History:"), m_history);
    rows->addRow(tr("Basic:"), m_basic);
    rows->addRow(tr("Real Time:"), m_realTime);
    layout->addWidget(service);
    layout->addStretch();
}

void CQuotesPage::Load(const CChartSettings& values, const crv::QuoteServiceAddresses& urls)
{
    m_server->button(static_cast<int>(crv::QuoteServerOf(values)))->setChecked(true);
    m_history->setText(QString::fromStdString(urls.m_history));
    m_basic->setText(QString::fromStdString(urls.m_basic));
    m_realTime->setText(QString::fromStdString(urls.m_realTime));
    const int minutes = values.m_watchRefreshMinutes;
    m_refresh->setChecked(minutes > 0);
    m_refreshMinutes->setValue(minutes > 0 ? minutes : 5);
    m_refreshMinutes->setEnabled(minutes > 0);
}

QWidget* CQuotesPage::Save(CChartSettings& values, crv::QuoteServiceAddresses& urls, std::string& message) const
{
    values.m_quoteServer = m_server->checkedId();
    values.m_watchRefreshMinutes = m_refresh->isChecked() ? m_refreshMinutes->value() : 0;
    if (QWidget* rejected = ReadUrl(m_history, urls.m_history, message))
        return rejected;
    if (QWidget* rejected = ReadUrl(m_basic, urls.m_basic, message))
        return rejected;
    return ReadUrl(m_realTime, urls.m_realTime, message);
}
