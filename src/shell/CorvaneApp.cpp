#include "shell/CorvaneApp.h"

#include "platform/Prompt.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "settings/Profile.h"
#include "shell/DocumentManager.h"
#include "shell/MainFrame.h"
#include "shell/NwDoc.h"
#include "shell/PriceFileImporter.h"

#include <QFileDialog>

namespace {

constexpr int kSocketsFailed = 104;
constexpr int kDocTemplate = 129;
constexpr int kOpenTitle = 61440;
constexpr int kAllFilesFilter = 61442;

// Field n of the document template string: window title, document name, new-file
// name, filter name, extension, file type, file type name.
QString TemplateField(int n)
{
    return QString::fromUtf8(crv::LoadResourceString(kDocTemplate)).split(QLatin1Char('\n')).value(n);
}

} // namespace

CCorvaneApp::CCorvaneApp(crv::Profile& profile, crv::Prompt& prompt, crv::PaneFactory factory)
    : m_profile(profile), m_prompt(prompt), m_paneFactory(std::move(factory))
{
}

// The main window takes the charts with it.
CCorvaneApp::~CCorvaneApp() = default;

bool CCorvaneApp::InitInstance(const QStringList& arguments, const std::function<bool()>& initLibrary)
{
    if (!initLibrary()) {
        m_prompt.ShowMessage(crv::LoadResourceString(kSocketsFailed), crv::PromptButtons::Ok, crv::PromptIcon::Error);
        return false;
    }
    m_recentFiles.Load(m_profile);
    m_mainFrame = std::make_unique<CMainFrame>(m_profile, m_prompt, m_paneFactory, m_recentFiles);
    m_mainFrame->Commands().SetHandler(crv::cmd::FileOpen, [this] { OnFileOpen(); });
    m_mainFrame->Commands().SetHandler(crv::cmd::FileImport, [this] { OnFileImport(); });
    connect(&m_mainFrame->Documents(), &crv::DocumentManager::documentOpened, this,
            [this](CNwDoc* doc) { RememberRecentFile(doc->GetPathName()); });
    connect(m_mainFrame.get(), &CMainFrame::fileDropped, this, [this](const QString& path) { OpenDocumentFile(path); });
    connect(m_mainFrame.get(), &CMainFrame::importDropped, this, [this](const QString& path) { ImportFile(path); });
    connect(m_mainFrame.get(), &CMainFrame::recentFileChosen, this,
            [this](int index) { OpenRecentFile(static_cast<std::size_t>(index)); });
    // The settings first: a chart opened before them would get the built-in panes and
    // display options while the toolbar shows the stored ones.
    const crv::StartupShow show = m_mainFrame->RestoreOnStartup();

    // The files named on the command line open over the charts of the last session;
    // one that cannot be opened ends the program, as it always has.
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        if (OpenDocumentFile(argument) == nullptr)
            return false;
    }
    m_mainFrame->ShowWith(show);
    return true;
}

CNwDoc* CCorvaneApp::OpenDocumentFile(const QString& path)
{
    return m_mainFrame->Documents().Open(path);
}

void CCorvaneApp::RememberRecentFile(const std::string& path)
{
    m_recentFiles.Add(path);
    m_recentFiles.Save(m_profile);
    m_mainFrame->RefreshRecentFileMenu();
}

void CCorvaneApp::OnFileOpen()
{
    const QString filter =
        TemplateField(3) + QStringLiteral(";;") + QString::fromUtf8(crv::LoadResourceString(kAllFilesFilter));
    const QStringList paths = QFileDialog::getOpenFileNames(
        m_mainFrame.get(), QString::fromUtf8(crv::LoadResourceString(kOpenTitle)), QString(), filter);
    OpenFiles(paths);
}

void CCorvaneApp::OnFileImport()
{
    const QString path = crv::AskForPriceFile(m_mainFrame.get());
    if (!path.isEmpty())
        ImportFile(path);
}

void CCorvaneApp::ImportFile(const QString& path)
{
    // The charts are kept in the current folder.
    const QString written = crv::ImportPriceFileInteractively(path, std::string(), m_prompt, m_mainFrame.get());
    if (written.isEmpty())
        return;
    // A chart that shows the symbol already shows the new days.
    if (CNwDoc* doc = m_mainFrame->Documents().Find(written))
        doc->ReloadData();
    OpenFiles({written});
}

void CCorvaneApp::OpenFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        if (CNwDoc* doc = OpenDocumentFile(path))
            m_recentFiles.Add(doc->GetPathName());
    m_recentFiles.Save(m_profile);
    m_mainFrame->RefreshRecentFileMenu();
}

void CCorvaneApp::OpenRecentFile(std::size_t index)
{
    if (index >= m_recentFiles.Entries().size())
        return;
    const QString path = QString::fromStdString(m_recentFiles.Entries()[index]);
    if (OpenDocumentFile(path) == nullptr) {
        // A failed open returns before OpenChart adds to the list, so the index still names the
        // entry that was tried.
        m_recentFiles.Remove(index);
        m_recentFiles.Save(m_profile);
        m_mainFrame->RefreshRecentFileMenu();
    }
}
