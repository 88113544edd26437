#include "settings/KeychainSecretStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace crv {

namespace {

const QString kService = QStringLiteral("Corvane");

struct JobEnd {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString message;
    QString text;
};

// Runs a job to its end or to the wait's end, whichever comes first. A job that does
// not end in time is left to delete itself when it does.
JobEnd RunJob(QKeychain::Job* job, int waitMs)
{
    auto end = std::make_shared<JobEnd>();
    QEventLoop loop;
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, &loop, [end, &loop](QKeychain::Job* done) {
        end->finished = true;
        end->error = done->error();
        end->message = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            end->text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    job->start();
    if (!end->finished)
        loop.exec();
    return *end;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(Profile& profile, int waitMs) : m_fallback(profile), m_waitMs(waitMs)
{
    if (QCoreApplication::instance() == nullptr) {
        m_problem = "no event loop to talk to the keychain";
        return;
    }
    // A read of a name never written tells whether a keychain answers at all.
    auto* probe = new QKeychain::ReadPasswordJob(kService);
    probe->setKey(QStringLiteral("probe"));
    const JobEnd end = RunJob(probe, m_waitMs);
    if (!end.finished)
        m_problem = "the keychain did not answer";
    else if (end.error == QKeychain::NoError || end.error == QKeychain::EntryNotFound)
        m_keychain = true;
    else
        m_problem = end.message.toStdString();
}

std::optional<std::string> KeychainSecretStore::Read(const std::string& name)
{
    if (!m_keychain)
        return m_fallback.Read(name);
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(QString::fromStdString(name));
    const JobEnd end = RunJob(job, m_waitMs);
    if (!end.finished || end.error != QKeychain::NoError || end.text.isEmpty())
        return std::nullopt;
    return end.text.toStdString();
}

bool KeychainSecretStore::Write(const std::string& name, const std::string& secret)
{
    if (!m_keychain)
        return m_fallback.Write(name, secret);
    if (secret.empty()) {
        auto* job = new QKeychain::DeletePasswordJob(kService);
        job->setKey(QString::fromStdString(name));
        const JobEnd end = RunJob(job, m_waitMs);
        return end.finished && (end.error == QKeychain::NoError || end.error == QKeychain::EntryNotFound);
    }
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(QString::fromStdString(name));
    job->setTextData(QString::fromStdString(secret));
    const JobEnd end = RunJob(job, m_waitMs);
    return end.finished && end.error == QKeychain::NoError;
}

std::string KeychainSecretStore::Where() const
{
    if (m_keychain)
        return "in the system keychain";
    return m_fallback.Where();
}

} // namespace crv
