#include "shell/ChildFrame.h"

#include "graph/DarkWindowPalette.h"
#include "graph/GraphWnd.h"
#include "settings/ChartSettings.h"
#include "shell/AppIcon.h"
#include "shell/NwDoc.h"
#include "shell/PaneLayout.h"
#include "views/ChartView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <numeric>

namespace {

// Width of the bars between panes; the height rule leaves 6 pixels per pane for them.
constexpr int kSplitterBarWidth = 6;

QRect ToQRect(const crv::PlacementRect& r)
{
    return QRect(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
}

crv::PlacementRect FromQRect(const QRect& r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// Holds the panes when the window is too small for their minimum heights. The keys
// that pass through the panes move between charts, not this view.
class PaneScrollArea : public QScrollArea {
public:
    explicit PaneScrollArea(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

} // namespace

CChildFrame::CChildFrame(CNwDoc& doc, CChartSettings& settings, crv::Prompt& prompt, const crv::PaneFactory& factory,
                         const crv::ChartRestore* restore)
    : m_doc(doc), m_settings(settings)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(crv::AppIcon());
    if (restore != nullptr && restore->number != 0) {
        m_restoreIndex = restore->number;
        m_restoreRect = restore->placement.rect;
        m_restoreIcon = restore->placement.flags.icon;
        m_restoreMax = restore->placement.flags.max;
    }

    m_scrollArea = new PaneScrollArea(this);
    auto* client = new QWidget(m_scrollArea);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    if (doc.GetPaneCount() < 2) {
        QWidget* price = factory(0, doc, settings, prompt, client);
        layout->addWidget(price);
        m_panes.push_back(price);
    } else {
        m_wndSplitter = new QSplitter(Qt::Vertical, client);
        m_wndSplitter->setHandleWidth(kSplitterBarWidth);
        m_wndSplitter->setChildrenCollapsible(false);
        m_panes.push_back(factory(0, doc, settings, prompt, m_wndSplitter));
        for (int code : doc.m_panes)
            if (code != 0)
                m_panes.push_back(factory(code, doc, settings, prompt, m_wndSplitter));
        for (QWidget* pane : m_panes)
            m_wndSplitter->addWidget(pane);
        m_wndSplitter->installEventFilter(this);
        layout->addWidget(m_wndSplitter);
        m_splitterReady = 1;
    }
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        WatchPane(m_panes[i], static_cast<int>(i));
        // One window for the whole chart: every pane moves the document's.
        if (auto* view = qobject_cast<CChartView*>(m_panes[i])) {
            connect(view, &CChartView::rangeRequested, this, [this](crv::BarRange range) { m_doc.SetRange(range); });
            connect(view, &CChartView::spanRequested, this, [this] { m_doc.ShowSpan(m_doc.m_timeline); });
        }
    }
    ApplyPaneMinimums();
    m_scrollArea->setWidget(client);
    setWidget(m_scrollArea);
    ApplyPalette();
    // Preferences reach the chart through the document's update of its views.
    m_paletteUpdate = doc.Subscribe([this] { ApplyPalette(); });
}

void CChildFrame::ApplyPalette()
{
    const bool dark = m_settings.m_darkPalette != 0;
    if (dark == m_dark)
        return;
    m_dark = dark;
    m_scrollArea->setPalette(dark ? crv::DarkWindowPalette() : QPalette());
}

// The panes unsubscribe from the document as they go with this window.
CChildFrame::~CChildFrame() = default;

void CChildFrame::WatchPane(QWidget* pane, int index)
{
    pane->setProperty("crvPaneIndex", index);
    pane->installEventFilter(this);
    for (QWidget* child : pane->findChildren<QWidget*>())
        child->installEventFilter(this);
}

QWidget* CChildFrame::ActivePane() const
{
    return m_panes.empty() ? nullptr : m_panes[static_cast<std::size_t>(m_activePane)];
}

void CChildFrame::SetActivePane(int index)
{
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return;
    const bool changed = index != m_activePane;
    m_activePane = index;
    if (QWidget* pane = ActivePane(); pane != nullptr && !pane->hasFocus() && isVisible()) {
        pane->setFocus(Qt::OtherFocusReason);
        m_scrollArea->ensureWidgetVisible(pane, 0, 0);
    }
    if (changed)
        emit ActivePaneChanged();
}

void CChildFrame::ActivateNextPane(bool previous)
{
    const int count = static_cast<int>(m_panes.size());
    if (count == 0)
        return;
    SetActivePane((m_activePane + (previous ? count - 1 : 1)) % count);
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_wndSplitter && event->type() == QEvent::Resize) {
        ApplyPaneProportions();
        return false;
    }
    if (event->type() == QEvent::ContextMenu && PaneIndexOf(watched) == 0) {
        // Menu 151 over the price pane; its commands go to the active pane, this one.
        SetActivePane(0);
        emit PriceContextMenuRequested(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        const int index = PaneIndexOf(watched);
        if (index >= 0 && index != m_activePane) {
            if (event->type() == QEvent::FocusIn && !IsUsersFocusMove(static_cast<QFocusEvent*>(event)->reason())) {
                GiveFocusBackLater();
            } else {
                m_activePane = index;
                emit ActivePaneChanged();
            }
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

bool CChildFrame::IsUsersFocusMove(Qt::FocusReason reason) const
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason: {
        // Qt hands the focus on along the tab chain when the focused pane is hidden,
        // as happens under a new chart opened maximised; only a visible pane can have
        // been left by the user's Tab.
        const QWidget* active = ActivePane();
        return active != nullptr && active->isVisible();
    }
    default:
        // The window or the chart being activated again: the focus goes back to a
        // widget Qt remembers, which is not a choice of the user.
        return false;
    }
}

void CChildFrame::GiveFocusBackLater()
{
    QTimer::singleShot(0, this, [this] {
        QWidget* active = ActivePane();
        QWidget* focus = QApplication::focusWidget();
        const bool focusInThisChart = focus != nullptr && isAncestorOf(focus);
        if (active != nullptr && active->isVisible() && focusInThisChart && focus != active &&
            !active->isAncestorOf(focus))
            active->setFocus(Qt::OtherFocusReason);
    });
}

int CChildFrame::PaneIndexOf(QObject* object) const
{
    for (; object != nullptr && object != this; object = object->parent()) {
        const QVariant index = object->property("crvPaneIndex");
        if (index.isValid())
            return index.toInt();
    }
    return -1;
}

void CChildFrame::ApplyPaneProportions()
{
    if (m_splitterReady == 0 || m_wndSplitter == nullptr)
        return;
    const int rows = m_wndSplitter->count();
    const int height = m_wndSplitter->height();
    const crv::PaneHeights ideal = crv::IdealPaneHeights(rows, height);
    QList<int> sizes;
    sizes << ideal.price;
    for (int row = 1; row < rows - 1; ++row)
        sizes << ideal.indicator;
    // The last row takes what the others leave, as a splitter lays out its rows.
    const int available = height - (rows - 1) * m_wndSplitter->handleWidth();
    sizes << std::max(0, available - std::accumulate(sizes.begin(), sizes.end(), 0));
    m_wndSplitter->setSizes(sizes);
}

void CChildFrame::ApplyPaneMinimums()
{
    int priceMinimum = crv::kPricePaneMinHeight;
    int indicatorMinimum = crv::kIndicatorPaneMinHeight;
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        QWidget* pane = m_panes[i];
        const auto* window = pane->findChild<CGraphWnd*>();
        if (window == nullptr)
            continue;
        // The axes hold the margins as coordinates: top and bottom below 0, left and right above.
        const CGraphAxis& axis = window->Graph().ValueAxis();
        const int dpiX = window->logicalDpiX();
        const int dpiY = window->logicalDpiY();
        const int height = crv::MinimumPaneHeight(i == 0, crv::PixelsFromLogical(-axis.Top(), dpiY) +
                                                              crv::PixelsFromLogical(-axis.Bottom(), dpiY));
        const int width = crv::PixelsFromLogical(axis.Left(), dpiX) + crv::PixelsFromLogical(axis.Right(), dpiX) +
                          crv::kMinimumPlotPixels;
        pane->setMinimumSize(width, height);
        int& rowMinimum = i == 0 ? priceMinimum : indicatorMinimum;
        rowMinimum = std::max(rowMinimum, height);
    }
    // Too small a window scrolls the panes in their proportions rather than squeezing
    // the price pane to its minimum.
    if (m_wndSplitter != nullptr)
        m_wndSplitter->setMinimumHeight(
            crv::SmallestProportionalHeight(m_wndSplitter->count(), priceMinimum, indicatorMinimum));
}

void CChildFrame::ShowInitially()
{
    QMdiArea* area = mdiArea();
    if (m_restoreIndex != 0) {
        m_normalGeometry = ToQRect(m_restoreRect);
        setGeometry(m_normalGeometry);
        if (m_restoreMax != 0)
            showMaximized();
        else if (m_restoreIcon != 0)
            showMinimized();
        else
            show();
        return;
    }
    // Every new chart opens maximised; its normal size is a cascade step in the area.
    const int step = 24 * (area != nullptr ? area->subWindowList().size() % 8 : 0);
    const QSize areaSize = area != nullptr ? area->viewport()->size() : QSize(640, 480);
    m_normalGeometry =
        QRect(step, step, std::max(320, areaSize.width() * 2 / 3), std::max(240, areaSize.height() * 2 / 3));
    setGeometry(m_normalGeometry);
    showMaximized();
}

crv::WindowPlacementRecord CChildFrame::CurrentPlacement() const
{
    crv::ShowState state = crv::ShowState::Normal;
    if (isMinimized())
        state = crv::ShowState::Minimized;
    else if (isMaximized())
        state = crv::ShowState::Maximized;
    else if (!isVisible())
        state = crv::ShowState::Hidden;
    const QRect normal = state == crv::ShowState::Normal ? geometry() : m_normalGeometry;
    return {FromQRect(normal), crv::FlagsFromShowState(state, m_restoresToMaximized)};
}

void CChildFrame::RememberNormalGeometry()
{
    if (isVisible() && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        m_normalGeometry = geometry();
}

void CChildFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto oldState = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        const bool minimized = (windowState() & Qt::WindowMinimized) != 0;
        // Only the step into the minimised state tells where it came from; the
        // activation changes that follow while minimised keep that answer.
        if (minimized && !(oldState & Qt::WindowMinimized))
            m_restoresToMaximized = ((oldState | windowState()) & Qt::WindowMaximized) != 0;
        else if (!minimized)
            m_restoresToMaximized = false;
    }
    QMdiSubWindow::changeEvent(event);
}

void CChildFrame::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    RememberNormalGeometry();
}

void CChildFrame::resizeEvent(QResizeEvent* event)
{
    // A pane may have changed its margins since the last layout.
    ApplyPaneMinimums();
    QMdiSubWindow::resizeEvent(event);
    RememberNormalGeometry();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted() && !m_recorded) {
        m_recorded = true;
        emit Closing(this);
    }
}
