#include "shell/DialogDockBar.h"

#include <QEvent>
#include <QMainWindow>
#include <QResizeEvent>

CDialogDockBar::CDialogDockBar(QWidget* parent) : QDockWidget(parent)
{
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setMinimumSize(kMinimumSize, kMinimumSize);
    // The place changes first; the remembered size of the new place follows once the
    // frame has laid the bar out there.
    connect(this, &QDockWidget::topLevelChanged, this, &CDialogDockBar::OnPlaceChanged, Qt::QueuedConnection);
    connect(this, &QDockWidget::dockLocationChanged, this, &CDialogDockBar::OnPlaceChanged, Qt::QueuedConnection);
}

// A dialog of 300 by 200 gives 300 by 200 floating, 300 by 209 at the top or bottom and 309 by 200
// at the sides. The object name is the key Qt uses to save and restore the window state, so each
// bar needs its own id.
bool CDialogDockBar::Create(QMainWindow* frame, QWidget* dialog, const QString& title, int id)
{
    if (frame == nullptr || dialog == nullptr)
        return false;
    m_frame = frame;
    m_dialog = dialog;
    setParent(frame);
    setWindowTitle(title);
    setObjectName(QStringLiteral("CDialogDockBar%1").arg(id));

    const QSize size = dialog->size();
    m_floatingSize = size;
    m_horizontalSize = QSize(size.width(), size.height() + kEdgeAndBorder);
    m_verticalSize = QSize(size.width() + kEdgeAndBorder, size.height());

    // The bar, not the dialog, limits how small it gets.
    dialog->setMinimumSize(0, 0);
    setWidget(dialog);
    dialog->installEventFilter(this);
    return true;
}

Qt::DockWidgetArea CDialogDockBar::DockedArea() const
{
    if (m_frame == nullptr || isFloating())
        return Qt::NoDockWidgetArea;
    return m_frame->dockWidgetArea(const_cast<CDialogDockBar*>(this));
}

QSize CDialogDockBar::sizeHint() const
{
    switch (DockedArea()) {
    case Qt::TopDockWidgetArea:
    case Qt::BottomDockWidgetArea:
        return m_horizontalSize;
    case Qt::LeftDockWidgetArea:
    case Qt::RightDockWidgetArea:
        return m_verticalSize;
    default:
        return m_floatingSize;
    }
}

void CDialogDockBar::DockAt(Qt::DockWidgetArea area)
{
    if (m_frame == nullptr)
        return;
    setFloating(false);
    m_frame->addDockWidget(area, this);
    ApplyRememberedSize();
}

void CDialogDockBar::ToggleAndDockLeft()
{
    // Read before docking, so that the choice rests on the state the user saw. ApplyRememberedSize
    // does nothing for a hidden bar, so the call inside DockAt has no effect on one being shown
    // and is repeated once it is visible.
    const bool show = isHidden();
    DockAt(Qt::LeftDockWidgetArea);
    setVisible(show);
    if (show)
        ApplyRememberedSize();
}

void CDialogDockBar::OnPlaceChanged()
{
    const Qt::DockWidgetArea area = DockedArea();
    // A bar at the top or bottom has its title, and so its gripper, on its left.
    const bool horizontal = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    setFeatures(horizontal ? features() | DockWidgetVerticalTitleBar : features() & ~DockWidgetVerticalTitleBar);
    ApplyRememberedSize();
}

void CDialogDockBar::ApplyRememberedSize()
{
    if (m_frame == nullptr || isHidden())
        return;
    m_applyingSize = true;
    switch (DockedArea()) {
    case Qt::TopDockWidgetArea:
    case Qt::BottomDockWidgetArea:
        m_frame->resizeDocks({this}, {m_horizontalSize.height()}, Qt::Vertical);
        break;
    case Qt::LeftDockWidgetArea:
    case Qt::RightDockWidgetArea:
        m_frame->resizeDocks({this}, {m_verticalSize.width()}, Qt::Horizontal);
        break;
    default:
        resize(m_floatingSize);
        break;
    }
    m_applyingSize = false;
}

void CDialogDockBar::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    if (m_applyingSize || m_frame == nullptr || !isVisible())
        return;
    switch (DockedArea()) {
    case Qt::TopDockWidgetArea:
    case Qt::BottomDockWidgetArea:
        m_horizontalSize.setHeight(event->size().height());
        break;
    case Qt::LeftDockWidgetArea:
    case Qt::RightDockWidgetArea:
        m_verticalSize.setWidth(event->size().width());
        break;
    default:
        m_floatingSize = event->size();
        break;
    }
}

bool CDialogDockBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && event->type() == QEvent::MouseButtonDblClick) {
        setFloating(!isFloating());
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

void CDialogDockBar::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when the frame is minimised or
    // restored, and are not passed on as a change.
    if (!event->spontaneous())
        emit ShownChanged(true);
}

void CDialogDockBar::hideEvent(QHideEvent* event)
{
    QDockWidget::hideEvent(event);
    if (!event->spontaneous())
        emit ShownChanged(false);
}
