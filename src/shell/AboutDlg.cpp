#include "shell/AboutDlg.h"

#include "resources/StringTable.h"
#include "shell/AppIcon.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// These are string table numbers and have to match its entries.
constexpr int kAppTitle = 57344;
constexpr int kVersionNumber = 16417;
constexpr int kVersionWord = 16418;
constexpr int kReleaseDate = 16421;

} // namespace

QString CAboutDlg::VersionLine()
{
    return QString::fromUtf8(crv::LoadResourceString(kAppTitle)) + QLatin1Char(' ') +
           QString::fromUtf8(crv::LoadResourceString(kVersionWord)) + QLatin1Char(' ') +
           QString::fromUtf8(crv::LoadResourceString(kVersionNumber));
}

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent), m_version(new QLabel(VersionLine(), this)),
      m_date(new QLabel(QString::fromUtf8(crv::LoadResourceString(kReleaseDate)), this))
{
    setWindowTitle(QStringLiteral("About Corvane"));
    auto* icon = new QLabel(this);
    icon->setPixmap(crv::AppIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(m_version, 0, 1);
    layout->addWidget(m_date, 1, 1);
    layout->addWidget(buttons, 0, 2, 2, 1, Qt::AlignTop);
}
