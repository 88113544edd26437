#include "ShellTestSupport.h"

#include "settings/ChartSettings.h"
#include "shell/ChildFrame.h"
#include "shell/DocumentManager.h"
#include "shell/NwDoc.h"

#include <QContextMenuEvent>
#include <QMdiArea>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A manager over an area of its own: no main window, no application.
class DocumentManagerTest : public ::testing::Test {
protected:
    DocumentManagerTest()
    {
        area.resize(800, 600);
        area.show();
        QObject::connect(&manager, &crv::DocumentManager::documentOpened,
                         [this](CNwDoc* doc) { events.push_back("opened " + Name(*doc)); });
        QObject::connect(&manager, &crv::DocumentManager::documentActivated,
                         [this](CNwDoc* doc) { events.push_back("activated " + Name(*doc)); });
        QObject::connect(&manager, &crv::DocumentManager::windowClosing, [this](CChildFrame* frame) {
            const std::vector<CNwDoc*> open = manager.Documents();
            const bool listed = std::find(open.begin(), open.end(), &frame->Document()) != open.end();
            events.push_back("closing " + frame->windowTitle().toStdString() + (listed ? "" : " after it was let go"));
        });
        QObject::connect(&manager, &crv::DocumentManager::documentClosed, [this](CNwDoc* doc) {
            const std::vector<CNwDoc*> open = manager.Documents();
            const bool listed = std::find(open.begin(), open.end(), doc) != open.end();
            events.push_back("closed " + Name(*doc) + (listed ? " but still listed" : ""));
        });
    }
    ~DocumentManagerTest() override { ProcessEvents(); }

    static std::string Name(const CNwDoc& doc) { return doc.m_stockData.m_symbol; }
    QString Stk(const std::string& name, const std::string& text = MakeStkText(300))
    {
        return QString::fromStdString(folder.Write(name, text));
    }

    TempDir folder;
    CChartSettings settings;
    RecordingPrompt prompt;
    QMdiArea area;
    crv::DocumentManager manager{area, settings, prompt, crv::CreateChartPane};
    std::vector<std::string> events;
};

} // namespace

TEST_F(DocumentManagerTest, SignalsTellWhatHappenedInOrderAndAWindowClosesBeforeItsDocumentIsLetGo)
{
    CNwDoc* ibm = manager.Open(Stk("IBM.stk"));
    ASSERT_NE(ibm, nullptr);
    CNwDoc* msft = manager.Open(Stk("MSFT.stk"));
    ASSERT_NE(msft, nullptr);
    EXPECT_EQ(&manager.ActiveWindow()->Document(), msft);
    // Another spelling of an open file brings its chart up.
    EXPECT_EQ(manager.Open(QString::fromStdString(folder.Path().string() + "/./IBM.stk")), ibm);
    EXPECT_EQ(&manager.ActiveWindow()->Document(), ibm);

    CChildFrame* second = manager.OpenWindow(*ibm);
    ASSERT_EQ(manager.WindowsOf(*ibm).size(), 2u);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("IBM.stk:2"));
    EXPECT_EQ(manager.Windows().size(), 3u);

    manager.Close(*ibm);
    EXPECT_EQ(events, (std::vector<std::string>{"opened IBM", "opened MSFT", "activated IBM", "closing IBM.stk:1",
                                                "closing IBM.stk", "closed IBM"}));
    EXPECT_EQ(manager.Documents(), (std::vector<CNwDoc*>{msft}));

    manager.CloseAll();
    EXPECT_TRUE(manager.Documents().empty());
    EXPECT_EQ(events.back(), "closed MSFT");
}

TEST_F(DocumentManagerTest, AChartIsFoundByItsSymbolInAnyLetterCase)
{
    CNwDoc* ibm = manager.Open(Stk("IBM.stk"));
    CNwDoc* brk = manager.Open(Stk("Brk.stk"));
    const struct {
        const char* symbol;
        CNwDoc* found;
    } cases[] = {{"IBM", ibm}, {"ibm", ibm}, {"BRK", brk}, {"brk", brk}, {"IB", nullptr}, {"IBMX", nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(manager.FindSymbol(c.symbol), c.found) << c.symbol;
}

TEST_F(DocumentManagerTest, AMissingOrEmptyFileOpensNothingAndIsNamed)
{
    const QString missing = QString::fromStdString(folder.File("GONE.stk"));
    const QString empty = Stk("EMPTY.stk", "Date,Open,High,Low,Close,Volume,Adj. Close*\n");
    EXPECT_EQ(manager.Open(missing), nullptr);
    EXPECT_EQ(manager.Open(empty), nullptr);
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_NE(prompt.shown[0].find("GONE.stk\nThis file could not be found."), std::string::npos);
    EXPECT_NE(prompt.shown[1].find("EMPTY.stk\nThis file holds no price data"), std::string::npos);
    EXPECT_TRUE(manager.Documents().empty());
    EXPECT_TRUE(manager.Windows().empty());
    EXPECT_TRUE(events.empty());
}

// The chart window needs nothing above it: it is built from its document, the
// settings, the prompt, a pane factory and a placement, and speaks through signals.
TEST(PassiveChildFrame, IsBuiltAndUsedWithoutAMainWindow)
{
    TempDir folder;
    CChartSettings settings;
    RecordingPrompt prompt;
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    CNwDoc doc(settings, true);
    doc.OnOpenDocument(folder.Write("IBM.stk", MakeStkText(300)));
    std::vector<int> made;
    const crv::PaneFactory factory = [&made](int code, CNwDoc& d, CChartSettings& s, crv::Prompt& p, QWidget* parent) {
        made.push_back(code);
        return CreateChartPane(code, d, s, p, parent);
    };
    crv::ChartRestore restore;
    restore.number = 2;
    restore.placement.rect = {20, 30, 420, 330};
    restore.placement.flags = {0, 0};

    QPointer<CChildFrame> frame = new CChildFrame(doc, settings, prompt, factory, &restore);
    area.addSubWindow(frame);
    frame->ShowInitially();
    EXPECT_EQ(made, (std::vector<int>{0, crv::kIndicatorVolume}));
    EXPECT_EQ(frame->m_restoreIndex, 2);
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->geometry(), QRect(20, 30, 400, 300));

    QSignalSpy menu(frame.data(), &CChildFrame::PriceContextMenuRequested);
    QSignalSpy closing(frame.data(), &CChildFrame::Closing);
    frame->SetActivePane(1);
    QWidget* price = frame->Panes()[0];
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 205));
    EXPECT_TRUE(QApplication::sendEvent(price, &event));
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.at(0).at(0).toPoint(), QPoint(105, 205));
    EXPECT_EQ(frame->ActivePaneIndex(), 0);

    EXPECT_EQ(frame->CurrentPlacement().rect, (crv::PlacementRect{20, 30, 420, 330}));
    frame->close();
    ASSERT_EQ(closing.count(), 1);
    EXPECT_EQ(closing.at(0).at(0).value<CChildFrame*>(), frame.data());
    ProcessEvents();
    EXPECT_TRUE(frame.isNull());
}
