#include "export/ExportDlg.h"

#include "export/ExportField.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Limits both typing and the text loaded from the profile, so the largest number that fits is
// 9999.
constexpr int kDaysMaxLength = 4;

QPushButton* Button(QWidget* parent, const QString& text, const char* name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of these instead of OK.
    button->setAutoDefault(false);
    return button;
}

// Fills the box with one radio button per text and hands the button group back through group. A
// button's id is its position in texts, so the texts must follow the order of the matching enum:
// Comma, Space, Tab become 0, 1, 2, the values of kComma, kSpace and kTab.
QGroupBox* RadioGroup(QWidget* parent, const QString& title, const char* name, const QStringList& texts,
                      QButtonGroup*& group, QLayout* layout)
{
    auto* box = new QGroupBox(title, parent);
    box->setLayout(layout);
    group = new QButtonGroup(parent);
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i], box);
        button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return box;
}

QListWidgetItem* FieldItem(int code)
{
    auto* item = new QListWidgetItem(QString::fromLatin1(crv::ExportFieldName(code)));
    item->setData(Qt::UserRole, code);
    return item;
}

QListWidget* List(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(mode);
    return list;
}

// Shows the messages of an export with the normal cursor while the wait cursor is up.
class CursorFreePrompt : public crv::Prompt {
public:
    explicit CursorFreePrompt(crv::Prompt& prompt) : m_prompt(prompt) {}
    crv::PromptAnswer ShowMessage(const std::string& text, crv::PromptButtons buttons, crv::PromptIcon icon) override
    {
        QApplication::restoreOverrideCursor();
        const crv::PromptAnswer answer = m_prompt.ShowMessage(text, buttons, icon);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return answer;
    }
    bool AskText(const std::string& title, const std::string& label, std::string& text, int maxLength) override
    {
        return m_prompt.AskText(title, label, text, maxLength);
    }

private:
    crv::Prompt& m_prompt;
};

} // namespace

CExportDlg::CExportDlg(crv::Profile& profile, crv::Prompt& prompt, const std::string& dataFolder,
                       const std::string& defaultFolder, QWidget* parent)
    : QDialog(parent), m_profile(profile), m_prompt(prompt), m_dataFolder(dataFolder)
{
    setWindowTitle(tr("Export to Text File"));
    auto* layout = new QGridLayout(this);

    // Charts: every click toggles an entry.
    auto* charts = new QVBoxLayout;
    charts->addWidget(new QLabel(tr("Charts:"), this));
    m_chartList = List(this, "charts", QAbstractItemView::MultiSelection);
    charts->addWidget(m_chartList);
    auto* chartButtons = new QHBoxLayout;
    QPushButton* selectAll = Button(this, tr("Select All"), "selectAll");
    QPushButton* clearAll = Button(this, tr("Clear All"), "clearAll");
    chartButtons->addWidget(selectAll);
    chartButtons->addWidget(clearAll);
    charts->addLayout(chartButtons);
    layout->addLayout(charts, 0, 0, 3, 1);

    // Fields: the available ones, Add and Remove, the chosen ones.
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(tr("Available Fields:"), this), 0, 0);
    fields->addWidget(new QLabel(tr("Export Fields:"), this), 0, 2);
    m_available = List(this, "available", QAbstractItemView::SingleSelection);
    m_chosen = List(this, "chosen", QAbstractItemView::SingleSelection);
    fields->addWidget(m_available, 1, 0);
    auto* moves = new QVBoxLayout;
    QPushButton* add = Button(this, tr("Add >>"), "add");
    QPushButton* remove = Button(this, tr("<< Remove"), "remove");
    moves->addStretch();
    moves->addWidget(add);
    moves->addWidget(remove);
    moves->addStretch();
    fields->addLayout(moves, 1, 1);
    fields->addWidget(m_chosen, 1, 2);
    layout->addLayout(fields, 0, 1, 1, 2);

    layout->addWidget(RadioGroup(this, tr("Delimiter"), "m_delimiter", {tr("Comma"), tr("Space"), tr("Tab")},
                                 m_delimiter, new QVBoxLayout),
                      1, 1);
    auto* fileLayout = new QGridLayout;
    QGroupBox* files = RadioGroup(this, tr("Files"), "m_fileMode", {tr("Multiple Files"), tr("Single File:")},
                                  m_fileMode, new QVBoxLayout);
    m_singleName = new QLineEdit(files);
    m_singleName->setObjectName(QStringLiteral("m_singleName"));
    files->layout()->addWidget(m_singleName);
    fileLayout->addWidget(files);
    layout->addLayout(fileLayout, 1, 2);

    auto* where = new QGridLayout;
    where->addWidget(new QLabel(tr("Folder:"), this), 0, 0);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("m_folder"));
    m_folder->setMinimumWidth(240);
    where->addWidget(m_folder, 0, 1, 1, 3);
    where->addWidget(new QLabel(tr("Days:"), this), 1, 0);
    m_days = new QLineEdit(this);
    m_days->setObjectName(QStringLiteral("m_days"));
    m_days->setMaxLength(kDaysMaxLength);
    m_days->setMaximumWidth(60);
    where->addWidget(m_days, 1, 1);
    where->addWidget(
        RadioGroup(this, tr("Order"), "m_order", {tr("Ascending"), tr("Descending")}, m_order, new QHBoxLayout), 1, 2,
        1, 2);
    layout->addLayout(where, 2, 1, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons, 3, 0, 1, 3);

    connect(selectAll, &QPushButton::clicked, this, &CExportDlg::OnSelectAll);
    connect(clearAll, &QPushButton::clicked, this, &CExportDlg::OnClearAll);
    connect(add, &QPushButton::clicked, this, &CExportDlg::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CExportDlg::OnRemove);
    connect(buttons, &QDialogButtonBox::accepted, this, &CExportDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CExportDlg::reject);

    OnInitDialog(defaultFolder);
}

void CExportDlg::OnInitDialog(const std::string& defaultFolder)
{
    m_charts = crv::ListExportCharts(m_dataFolder);
    for (const crv::ExportChart& chart : m_charts)
        m_chartList->addItem(QString::fromStdString(chart.m_name));

    crv::ExportChoices choices;
    choices.Load(m_profile, defaultFolder);
    m_folder->setText(QString::fromStdString(choices.m_folder));
    m_fileMode->button(choices.m_fileMode)->setChecked(true);
    m_delimiter->button(choices.m_delimiter)->setChecked(true);
    m_singleName->setText(QString::fromStdString(choices.m_singleName));
    for (int code : crv::kAvailableExportFields)
        m_available->addItem(FieldItem(code));
    m_available->setCurrentRow(0);
    for (int code : choices.m_fields)
        m_chosen->addItem(FieldItem(code));
    if (m_chosen->count() > 0)
        m_chosen->setCurrentRow(0);
    m_days->setText(QString::fromStdString(choices.m_days).left(kDaysMaxLength));
    m_order->button(choices.m_order)->setChecked(true);
}

crv::ExportChoices CExportDlg::Choices() const
{
    crv::ExportChoices choices;
    choices.m_folder = m_folder->text().toStdString();
    choices.m_fileMode = m_fileMode->checkedId();
    choices.m_delimiter = m_delimiter->checkedId();
    choices.m_singleName = m_singleName->text().toStdString();
    choices.m_days = m_days->text().toStdString();
    choices.m_order = m_order->checkedId();
    for (int row = 0; row < m_chosen->count(); ++row)
        choices.m_fields.push_back(m_chosen->item(row)->data(Qt::UserRole).toInt());
    return choices;
}

std::vector<crv::ExportChart> CExportDlg::SelectedCharts() const
{
    std::vector<crv::ExportChart> selected;
    for (int row = 0; row < m_chartList->count(); ++row)
        if (m_chartList->item(row)->isSelected())
            selected.push_back(m_charts[static_cast<std::size_t>(row)]);
    return selected;
}

void CExportDlg::OnSelectAll()
{
    m_chartList->selectAll();
}

void CExportDlg::OnClearAll()
{
    m_chartList->clearSelection();
}

void CExportDlg::OnAdd()
{
    const QListWidgetItem* item = m_available->currentItem();
    // The current item need not be selected: a Ctrl+click on it clears the selection but leaves it
    // current. Add then does nothing, and OnRemove tests the same for its list.
    if (item == nullptr || !item->isSelected())
        return;
    // Adds a new item and leaves the available one in place, so the same field can be chosen
    // again.
    m_chosen->addItem(FieldItem(item->data(Qt::UserRole).toInt()));
}

void CExportDlg::OnRemove()
{
    const int row = m_chosen->currentRow();
    if (row < 0 || !m_chosen->item(row)->isSelected())
        return;
    // takeItem gives up ownership, so the item has to be deleted here.
    delete m_chosen->takeItem(row);
    if (m_chosen->count() == 0)
        return;
    // Selects the row that moved up into the gap, or the new last row, so repeated clicks on
    // Remove keep working. With five rows, removing row 1 selects row 1 again, while removing row
    // 4 selects row 3.
    m_chosen->setCurrentRow(std::min(row, m_chosen->count() - 1));
}

void CExportDlg::accept()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CursorFreePrompt prompt(m_prompt);
    m_lastOutcome = ConfirmAndExport(Choices(), SelectedCharts(), m_profile, prompt);
    QApplication::restoreOverrideCursor();
    if (crv::ClosesDialog(m_lastOutcome))
        QDialog::accept();
}
