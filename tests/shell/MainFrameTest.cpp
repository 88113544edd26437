#include "settings/MemoryProfile.h"
#include "shell/MainFrame.h"

#include <QMdiArea>
#include <QMenuBar>

#include <gtest/gtest.h>

TEST(MainFrame, IsAnEmptyMultipleDocumentFrameWithTheNoChartMenus)
{
    CMemoryProfile profile;
    CMainFrame frame(profile);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Corvane"));
    ASSERT_NE(frame.MdiArea(), nullptr);
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    QStringList titles;
    for (QAction* action : frame.menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Charts", "W&atch", "&Help"}));
}

TEST(MainFrame, ReadsTheSettingsAtStartAndWritesThemWhenClosed)
{
    CMemoryProfile profile;
    profile.WriteProfileInt("period", "RSI", 21);
    profile.WriteProfileInt("Watch Lists", "server", 2);
    CMainFrame frame(profile);
    EXPECT_EQ(frame.Settings().m_quoteServer, 0);
    frame.RestoreOnStartup();
    EXPECT_EQ(frame.Settings().m_rsiPeriod, 21);
    frame.Settings().m_rsiPeriod = 9;
    frame.close();
    EXPECT_EQ(profile.GetProfileInt("period", "RSI", 0), 9);
    EXPECT_EQ(profile.GetProfileInt("Watch Lists", "server", -1), 0);
}
