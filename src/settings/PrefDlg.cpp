#include "settings/PrefDlg.h"

#include "platform/Prompt.h"
#include "settings/ChartsPage.h"
#include "settings/ColorPage.h"
#include "settings/IndicatorPage.h"
#include "settings/MovingAvgPage.h"
#include "settings/QuotesPage.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

CPrefDlg::CPrefDlg(const CChartSettings& settings, const crv::QuoteServiceAddresses& urls, crv::Prompt& prompt,
                   QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_values(settings), m_urls(urls)
{
    setWindowTitle(tr("Preferences"));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    // The order must match the captions below, and a page's place here is also its tab index,
    // which SavePage relies on.
    m_pages = {new CChartsPage, new CColorPage, new CIndicatorPage, new CMovingAvgPage, new CQuotesPage};
    const char* const captions[] = {"Charts", "Color", "Indicators", "Moving Averages", "Watch Lists"};
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->Load(m_values, m_urls);
        m_tabs->addTab(m_pages[i], tr(captions[i]));
    }
    m_tabs->setCurrentIndex(0);
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPrefDlg::OnPageChanged);
    layout->addWidget(m_tabs);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPrefDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPrefDlg::reject);
    layout->addWidget(buttons);
}

bool CPrefDlg::SavePage(int index)
{
    std::string message;
    QWidget* rejected = m_pages[static_cast<std::size_t>(index)]->Save(m_values, m_urls, message);
    if (rejected == nullptr)
        return true;
    if (m_tabs->currentIndex() != index) {
        m_returningToPage = true;
        m_tabs->setCurrentIndex(index);
        m_returningToPage = false;
    }
    m_shownPage = index;
    m_prompt.ShowMessage(message, crv::PromptButtons::Ok, crv::PromptIcon::Warning);
    rejected->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(rejected))
        edit->selectAll();
    return false;
}

void CPrefDlg::OnPageChanged(int index)
{
    if (m_returningToPage)
        return;
    // The signal comes after the switch, so only m_shownPage still knows the page being left.
    // Going from tab 1 to 3 saves page 1; if it is rejected, SavePage sets m_shownPage back to 1.
    const int left = m_shownPage;
    m_shownPage = index;
    SavePage(left);
}

void CPrefDlg::accept()
{
    // The page on show first; the others were checked when they were left, but a
    // page never shown may still hold a value an edited profile put out of range.
    if (!SavePage(m_tabs->currentIndex()))
        return;
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i)
        if (!SavePage(i))
            return;
    QDialog::accept();
}
