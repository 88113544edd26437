#include "settings/ChartsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QGroupBox* RadioGroup(QWidget* parent, const QString& title, const char* name, const std::array<const char*, 4>& texts,
                      QButtonGroup*& group)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(parent);
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(texts[static_cast<std::size_t>(i)]), box);
        button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return box;
}

QCheckBox* CheckBox(QWidget* parent, const char* text, const char* name)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A stored value outside the choices (an edited profile) shows the nearest choice.
void Check(QButtonGroup* group, int value)
{
    group->button(std::clamp(value, 0, static_cast<int>(group->buttons().size()) - 1))->setChecked(true);
}

} // namespace

CChartsPage::CChartsPage(QWidget* parent) : CPrefPage(parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(RadioGroup(this, tr("Price Chart Type"), "m_priceType",
                                 {"Line", "Hi-Lo-Close", "Open-Hi-Lo-Close", "Candlestick"}, m_priceType),
                      0, 0);
    layout->addWidget(
        RadioGroup(this, tr("Display"), "m_timeline", {"3 months", "6 months", "1 year", "2 years"}, m_timeline), 0, 1);

    auto* overlays = new QVBoxLayout;
    overlays->addWidget(new QLabel(tr("Overlay on price chart:"), this));
    m_showSma = CheckBox(this, "Simple MA", "m_showSma");
    m_showEma = CheckBox(this, "Exponential MA", "m_showEma");
    m_showBollinger = CheckBox(this, "Bollinger Bands", "m_showBollinger");
    m_showCompare = CheckBox(this, "Compare", "m_showCompare");
    for (QCheckBox* box : {m_showSma, m_showEma, m_showBollinger, m_showCompare})
        overlays->addWidget(box);
    overlays->addStretch();
    layout->addLayout(overlays, 1, 0);

    auto* indicators = new QGridLayout;
    indicators->addWidget(new QLabel(tr("Set up to six indicators below:"), this), 0, 0, 1, 2);
    for (int slot = 0; slot < kIndicatorPaneCount; ++slot) {
        indicators->addWidget(new QLabel(tr("Indicator %1").arg(slot + 1), this), slot + 1, 0);
        // A list without an edit field: some indicator is always selected.
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("m_indicators_%1").arg(slot));
        for (int code = 0; code <= kLastIndicatorCode; ++code)
            combo->addItem(QString::fromLatin1(IndicatorName(code)));
        indicators->addWidget(combo, slot + 1, 1);
        m_indicators[static_cast<std::size_t>(slot)] = combo;
    }
    layout->addLayout(indicators, 1, 1);

    m_showData = CheckBox(this, "Show Crosshair", "m_showData");
    m_avgVolume = CheckBox(this, "Enable Avg Volume", "m_avgVolume");
    layout->addWidget(m_showData, 2, 0);
    layout->addWidget(m_avgVolume, 2, 1);
}

void CChartsPage::Load(const CChartSettings& values, const crv::QuoteServiceAddresses&)
{
    Check(m_priceType, values.m_priceType);
    Check(m_timeline, values.m_timeline);
    m_showSma->setChecked(values.m_showSma != 0);
    m_showEma->setChecked(values.m_showEma != 0);
    m_showBollinger->setChecked(values.m_showBollinger != 0);
    m_showCompare->setChecked(values.m_showCompare != 0);
    m_showData->setChecked(values.m_showData != 0);
    m_avgVolume->setChecked(values.m_avgVolume != 0);
    for (std::size_t slot = 0; slot < m_indicators.size(); ++slot) {
        const int code = values.m_indicators[slot];
        m_indicators[slot]->setCurrentIndex(code >= 0 && code <= kLastIndicatorCode ? code : kIndicatorNone);
    }
}

QWidget* CChartsPage::Save(CChartSettings& values, crv::QuoteServiceAddresses&, std::string&) const
{
    values.m_priceType = m_priceType->checkedId();
    values.m_timeline = m_timeline->checkedId();
    values.m_showSma = m_showSma->isChecked() ? 1 : 0;
    values.m_showEma = m_showEma->isChecked() ? 1 : 0;
    values.m_showBollinger = m_showBollinger->isChecked() ? 1 : 0;
    values.m_showCompare = m_showCompare->isChecked() ? 1 : 0;
    values.m_showData = m_showData->isChecked() ? 1 : 0;
    values.m_avgVolume = m_avgVolume->isChecked() ? 1 : 0;
    for (std::size_t slot = 0; slot < m_indicators.size(); ++slot)
        values.m_indicators[slot] = m_indicators[slot]->currentIndex();
    return nullptr;
}
