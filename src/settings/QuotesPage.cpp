#include "settings/QuotesPage.h"

#include "settings/ChartSettings.h"
#include "settings/DataProvider.h"
#include "settings/QuoteServiceAddresses.h"
#include "settings/SettingsFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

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

QString YearsText(int years)
{
    return years == crv::kAllHistory ? QObject::tr("All the service has") : QObject::tr("%1 years").arg(years);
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

    auto* data = new QGroupBox(tr("Data Service"), this);
    auto* dataRows = new QFormLayout(data);
    m_provider = new QComboBox(data);
    m_provider->setObjectName(QStringLiteral("m_provider"));
    m_provider->addItem(tr("Classic (the quote service above)"), static_cast<int>(crv::DataProvider::Classic));
    m_provider->addItem(tr("stooq"), static_cast<int>(crv::DataProvider::Stooq));
    m_provider->addItem(tr("Alpha Vantage"), static_cast<int>(crv::DataProvider::AlphaVantage));
    m_provider->addItem(tr("Yahoo"), static_cast<int>(crv::DataProvider::Yahoo));
    m_years = new QComboBox(data);
    m_years->setObjectName(QStringLiteral("m_historyYears"));
    for (const int years : crv::kHistoryYearChoices)
        m_years->addItem(YearsText(years), years);
    m_stooqBase = UrlEdit(data, "m_stooqBase");
    m_alphaVantageBase = UrlEdit(data, "m_alphaVantageBase");
    m_yahooBase = UrlEdit(data, "m_yahooBase");
    m_apiKey = new QLineEdit(data);
    m_apiKey->setObjectName(QStringLiteral("m_apiKey"));
    m_apiKey->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    m_keysKept = new QLabel(data);
    m_keysKept->setObjectName(QStringLiteral("m_keysKept"));
    m_keysKept->setWordWrap(true);
    dataRows->addRow(tr("Provider:"), m_provider);
    dataRows->addRow(tr("History:"), m_years);
    dataRows->addRow(tr("stooq:"), m_stooqBase);
    dataRows->addRow(tr("Alpha Vantage:"), m_alphaVantageBase);
    dataRows->addRow(tr("Yahoo:"), m_yahooBase);
    dataRows->addRow(tr("API key:"), m_apiKey);
    dataRows->addRow(m_keysKept);
    layout->addWidget(data);
    layout->addStretch();
    connect(m_provider, &QComboBox::currentIndexChanged, this, &CQuotesPage::OnProviderChanged);
}

void CQuotesPage::OnProviderChanged(int index)
{
    m_keys[static_cast<std::size_t>(m_keyProvider)] = m_apiKey->text();
    m_keyProvider = std::clamp(m_provider->itemData(index).toInt(), 0, crv::kDataProviderCount - 1);
    m_apiKey->setText(m_keys[static_cast<std::size_t>(m_keyProvider)]);
    const bool takesKey = crv::ProviderTakesKey(crv::ProviderFromSetting(m_keyProvider));
    m_apiKey->setEnabled(takesKey);
    m_apiKey->setPlaceholderText(takesKey ? tr("the key the service gave you") : tr("this service takes no key"));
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

    for (std::size_t i = 0; i < m_keys.size(); ++i)
        m_keys[i] = QString::fromStdString(urls.m_apiKeys[i]);
    const int provider = static_cast<int>(crv::ProviderFromSetting(values.m_provider));
    // The edit shows the provider's key before the combo box moves to it, so that the
    // move keeps that key rather than the text the edit had.
    m_keyProvider = provider;
    m_apiKey->setText(m_keys[static_cast<std::size_t>(provider)]);
    m_provider->setCurrentIndex(m_provider->findData(provider));
    OnProviderChanged(m_provider->currentIndex());
    // A stored number of years the list does not offer is kept and shown as it is.
    if (m_years->findData(values.m_historyYears) < 0)
        m_years->addItem(YearsText(values.m_historyYears), values.m_historyYears);
    m_years->setCurrentIndex(m_years->findData(values.m_historyYears));
    m_stooqBase->setText(QString::fromStdString(values.m_stooqBase));
    m_alphaVantageBase->setText(QString::fromStdString(values.m_alphaVantageBase));
    m_yahooBase->setText(QString::fromStdString(values.m_yahooBase));
    m_keysKept->setText(
        urls.m_keysKept.empty() ? QString() : tr("API keys are kept %1.").arg(QString::fromStdString(urls.m_keysKept)));
}

QWidget* CQuotesPage::Save(CChartSettings& values, crv::QuoteServiceAddresses& urls, std::string& message) const
{
    values.m_quoteServer = m_server->checkedId();
    values.m_watchRefreshMinutes = m_refresh->isChecked() ? m_refreshMinutes->value() : 0;
    if (QWidget* rejected = ReadUrl(m_history, urls.m_history, message))
        return rejected;
    if (QWidget* rejected = ReadUrl(m_basic, urls.m_basic, message))
        return rejected;
    if (QWidget* rejected = ReadUrl(m_realTime, urls.m_realTime, message))
        return rejected;
    values.m_provider = m_provider->currentData().toInt();
    values.m_historyYears = m_years->currentData().toInt();
    if (QWidget* rejected = ReadUrl(m_stooqBase, values.m_stooqBase, message))
        return rejected;
    if (QWidget* rejected = ReadUrl(m_alphaVantageBase, values.m_alphaVantageBase, message))
        return rejected;
    if (QWidget* rejected = ReadUrl(m_yahooBase, values.m_yahooBase, message))
        return rejected;
    m_keys[static_cast<std::size_t>(m_keyProvider)] = m_apiKey->text();
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        urls.m_apiKeys[i] = m_keys[i].trimmed().toStdString();
    return nullptr;
}
