// Where the data services' API keys are kept: the keychain when one answers, the
// profile (a file its owner alone may read) otherwise; and the Preferences page that
// edits them.
#include "settings/KeychainSecretStore.h"
#include "settings/MemoryProfile.h"
#include "settings/MemorySecretStore.h"
#include "settings/PrefDlg.h"
#include "settings/ProfileSecretStore.h"
#include "settings/QSettingsProfile.h"
#include "settings/QuoteServiceAddresses.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

// A profile that cannot keep itself private: no secret may go into it.
class OpenProfile : public crv::MemoryProfile {
public:
    bool KeepPrivate() override { return false; }
};

} // namespace

TEST(ProfileSecretStore, KeepsKeysInTheProfileOnlyWhenItIsPrivate)
{
    crv::MemoryProfile profile;
    crv::ProfileSecretStore store(profile);
    EXPECT_FALSE(store.Read("stooq API key"));
    ASSERT_TRUE(store.Write("stooq API key", "K1"));
    EXPECT_EQ(store.Read("stooq API key"), "K1");
    EXPECT_EQ(profile.GetString("Secrets", "stooq API key"), "K1");
    ASSERT_TRUE(store.Write("stooq API key", ""));
    EXPECT_FALSE(store.Read("stooq API key"));
    EXPECT_NE(store.Where().find("readable by you only"), std::string::npos);

    OpenProfile open;
    crv::ProfileSecretStore refused(open);
    EXPECT_FALSE(refused.Write("stooq API key", "K1"));
    EXPECT_FALSE(open.Contains("Secrets", "stooq API key"));
}

TEST(ProfileSecretStore, TheSettingsFileOfAKeyIsReadableByItsOwnerOnly)
{
    TempDir folder;
    const std::string path = folder.File("Corvane.ini");
    {
        crv::QSettingsProfile profile(QString::fromStdString(path));
        ASSERT_TRUE(profile.WriteInt("price", "Type", 1));
        crv::ProfileSecretStore store(profile);
        ASSERT_TRUE(store.Write("alphavantage API key", "SECRET"));
    }
    namespace fs = std::filesystem;
    const fs::perms perms = fs::status(path).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    EXPECT_NE(ReadFileBytes(path).find("SECRET"), std::string::npos);
    crv::QSettingsProfile again(QString::fromStdString(path));
    EXPECT_EQ(crv::ProfileSecretStore(again).Read("alphavantage API key"), "SECRET");
}

TEST(KeychainSecretStore, WithoutAKeychainServiceFallsBackToTheProfileAtOnce)
{
    // No session bus: no Secret Service can answer. The store must say so quickly.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = bus != nullptr ? bus : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvane-test-bus", 1);
    crv::MemoryProfile profile;
    const auto started = std::chrono::steady_clock::now();
    crv::KeychainSecretStore store(profile, 2000);
    const auto waited = std::chrono::steady_clock::now() - started;
    if (bus != nullptr)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");

    EXPECT_LT(waited, std::chrono::milliseconds(2500));
    ASSERT_FALSE(store.UsesKeychain()) << "a keychain answered on a bus that does not exist";
    EXPECT_FALSE(store.KeychainProblem().empty());
    EXPECT_NE(store.Where().find("settings file"), std::string::npos);
    ASSERT_TRUE(store.Write("stooq API key", "K2"));
    EXPECT_EQ(store.Read("stooq API key"), "K2");
    EXPECT_EQ(profile.GetString("Secrets", "stooq API key"), "K2");
}

TEST(ApiKeys, OnlyChangedKeysAreStoredAndOnlyForProvidersThatTakeOne)
{
    crv::MemorySecretStore secrets;
    secrets.Write("stooq API key", "S");
    secrets.Write("yahoo API key", "never read");
    crv::QuoteServiceAddresses urls;
    crv::LoadApiKeys(urls, secrets);
    EXPECT_EQ(urls.m_apiKeys, (std::array<std::string, 4>{"", "S", "", ""}));
    EXPECT_EQ(urls.m_keysKept, secrets.Where());

    crv::QuoteServiceAddresses edited = urls;
    edited.m_apiKeys[1] = "";
    edited.m_apiKeys[2] = "A";
    ASSERT_TRUE(crv::SaveApiKeys(edited, urls, secrets));
    EXPECT_FALSE(secrets.Read("stooq API key"));
    EXPECT_EQ(secrets.Read("alphavantage API key"), "A");
}

TEST(QuotesPage, EditsTheProviderItsKeyAndTheYearsOfHistory)
{
    crv::QuoteServiceAddresses urls;
    urls.m_apiKeys = {"", "STOOQKEY", "", ""};
    urls.m_keysKept = "in the system keychain";
    CChartSettings settings;
    settings.m_provider = 1;
    RecordingPrompt prompt;
    CPrefDlg dialog(settings, urls, prompt);
    dialog.show();
    auto* provider = dialog.findChild<QComboBox*>(QStringLiteral("m_provider"));
    auto* years = dialog.findChild<QComboBox*>(QStringLiteral("m_historyYears"));
    auto* key = dialog.findChild<QLineEdit*>(QStringLiteral("m_apiKey"));
    auto* kept = dialog.findChild<QLabel*>(QStringLiteral("m_keysKept"));
    ASSERT_TRUE(provider && years && key && kept);
    EXPECT_EQ(provider->currentData().toInt(), 1);
    EXPECT_EQ(key->text(), "STOOQKEY");
    EXPECT_EQ(key->echoMode(), QLineEdit::PasswordEchoOnEdit);
    EXPECT_EQ(kept->text(), "API keys are kept in the system keychain.");
    EXPECT_EQ(years->currentData().toInt(), 2);

    // Each provider keeps its own key; Yahoo takes none.
    provider->setCurrentIndex(provider->findData(3));
    EXPECT_FALSE(key->isEnabled());
    provider->setCurrentIndex(provider->findData(2));
    EXPECT_TRUE(key->isEnabled());
    EXPECT_EQ(key->text(), "");
    key->setText(" ALPHAKEY ");
    years->setCurrentIndex(years->findData(0));
    dialog.findChild<QLineEdit*>(QStringLiteral("m_yahooBase"))->setText("http://127.0.0.1:9/");
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << (prompt.shown.empty() ? "" : prompt.shown.front());
    EXPECT_EQ(dialog.Values().m_provider, 2);
    EXPECT_EQ(dialog.Values().m_historyYears, 0);
    EXPECT_EQ(dialog.Values().m_yahooBase, "http://127.0.0.1:9/");
    EXPECT_EQ(dialog.Urls().m_apiKeys, (std::array<std::string, 4>{"", "STOOQKEY", "ALPHAKEY", ""}));
}

TEST(QuotesPage, ABadBaseUrlIsRefusedAndAnOddYearCountKept)
{
    CChartSettings settings;
    settings.m_historyYears = 7;
    RecordingPrompt prompt;
    CPrefDlg dialog(settings, {}, prompt);
    dialog.show();
    auto* years = dialog.findChild<QComboBox*>(QStringLiteral("m_historyYears"));
    EXPECT_EQ(years->currentData().toInt(), 7);
    dialog.findChild<QLineEdit*>(QStringLiteral("m_stooqBase"))->setText("stooq.com");
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown.front(), "Please enter an address that begins with http:// or https://.");
}
