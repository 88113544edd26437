#include "shell/ImportDlg.h"

#include "platform/Prompt.h"
#include "pricehistory/ImportedHistory.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace crv {

namespace {

const char* const kValueNames[kPriceFieldCount] = {"Date", "Open", "High", "Low", "Close", "Volume", "Adj Close"};

QString DelimiterName(char delimiter)
{
    switch (delimiter) {
    case ';':
        return QStringLiteral("Semicolon");
    case '\t':
        return QStringLiteral("Tab");
    default:
        return QStringLiteral("Comma");
    }
}

QString OrderName(RowOrder order)
{
    switch (order) {
    case RowOrder::OldestFirst:
        return QStringLiteral("oldest first");
    case RowOrder::NewestFirst:
        return QStringLiteral("newest first");
    case RowOrder::Unordered:
        return QStringLiteral("in no order (sorted)");
    }
    return {};
}

// A date as it was understood, with the month in words: 03/04/2024 shows whether it
// became March or April.
QString DateText(const HistoryDay& day)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2 %3").arg(day.day).arg(QLatin1String(kMonths[day.month - 1])).arg(day.year);
}

QString Price(double value)
{
    return QString::number(value, 'g', 12);
}

// The row's values in the order of kValueNames; "" for a value the file does not have.
QStringList RowTexts(const HistoryDay& day, const PriceFileImport& read)
{
    return {DateText(day),
            read.hasOpen ? Price(day.open) : QString(),
            read.hasHigh ? Price(day.high) : QString(),
            read.hasLow ? Price(day.low) : QString(),
            Price(day.close),
            read.columns.volume ? QString::number(day.volume) : QString(),
            read.columns.adjClose ? Price(day.adjClose) : QString()};
}

} // namespace

std::string RefusedImportText(const std::string& fileName, const PriceFileImport& read)
{
    std::string reason = read.RefusalText();
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z')
        reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    return fileName + " cannot be imported.\n\n" + reason + ".\n\nNothing was written.";
}

ImportDlg::ImportDlg(const QString& path, PriceFileImport read, std::string folder, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_read(std::move(read)), m_folder(std::move(folder)), m_prompt(prompt)
{
    setWindowTitle(QStringLiteral("Import Price File"));
    auto* layout = new QVBoxLayout(this);

    auto* fileLabel = new QLabel(QStringLiteral("<b>%1</b>").arg(QFileInfo(path).fileName().toHtmlEscaped()), this);
    fileLabel->setToolTip(path);
    layout->addWidget(fileLabel);

    m_summary = new QLabel(this);
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);

    // One column per value: where it came from, then the first and the last row of the file.
    m_rows = new QTableWidget(3, static_cast<int>(kPriceFieldCount), this);
    QStringList headers;
    for (const char* name : kValueNames)
        headers << QString::fromLatin1(name);
    m_rows->setHorizontalHeaderLabels(headers);
    m_rows->setVerticalHeaderLabels({QStringLiteral("Column in the file"),
                                     QStringLiteral("First row (line %1)").arg(m_read.firstRowLine),
                                     QStringLiteral("Last row (line %1)").arg(m_read.lastRowLine)});
    const QStringList first = RowTexts(m_read.firstRow, m_read);
    const QStringList last = RowTexts(m_read.lastRow, m_read);
    for (int column = 0; column < static_cast<int>(kPriceFieldCount); ++column) {
        const std::string& name = m_read.headerNames[static_cast<std::size_t>(column)];
        const bool standsInForClose = name.empty() && column >= 1 && column <= 3;
        const QString source = !name.empty()      ? QString::fromStdString(name)
                               : standsInForClose ? QStringLiteral("(the close)")
                                                  : "(none)";
        const QString cells[] = {source, first[column], last[column]};
        for (int row = 0; row < 3; ++row) {
            auto* item = new QTableWidgetItem(cells[row]);
            item->setFlags(Qt::ItemIsEnabled);
            if (row > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_rows->setItem(row, column, item);
        }
    }
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setSelectionMode(QAbstractItemView::NoSelection);
    m_rows->resizeColumnsToContents();
    m_rows->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_rows->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_rows->setFocusPolicy(Qt::NoFocus);
    m_rows->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Three rows, all of them shown: the table is as tall as its contents.
    m_rows->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_rows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_rows->setMinimumWidth(m_rows->verticalHeader()->sizeHint().width() + 7 * 90);
    layout->addWidget(m_rows);

    auto* form = new QFormLayout;
    m_symbol = new QLineEdit(QString::fromStdString(DefaultImportSymbol(path.toStdString())), this);
    form->addRow(QStringLiteral("&Symbol:"), m_symbol);
    m_target = new QLabel(this);
    m_target->setTextFormat(Qt::PlainText);
    form->addRow(QString(), m_target);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    m_import->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ImportDlg::reject);
    layout->addWidget(buttons);

    m_summary->setText(SummaryText());
    connect(m_symbol, &QLineEdit::textChanged, this, &ImportDlg::OnSymbolChanged);
    OnSymbolChanged();
}

QString ImportDlg::SummaryText() const
{
    QStringList lines;
    lines << QStringLiteral("Delimiter: %1, decimal %2")
                 .arg(DelimiterName(m_read.delimiter),
                      m_read.decimalMark == ',' ? QStringLiteral("comma") : QStringLiteral("point"));
    lines << QStringLiteral("Dates: %1, %2")
                 .arg(QString::fromLatin1(DateFormName(m_read.dateForm)), OrderName(m_read.order));
    const HistoryDay& newest = m_read.days.front();
    const HistoryDay& oldest = m_read.days.back();
    lines << QStringLiteral("%1 days, %2 to %3").arg(m_read.days.size()).arg(DateText(oldest), DateText(newest));
    // 1-Jan-45 is read as 2045, as the cache and the export read two-digit years.
    if (QDate(newest.year, newest.month, newest.day) > QDate::currentDate())
        lines << QStringLiteral("The newest day, %1, lies after today: the dates may not be what the file meant")
                     .arg(DateText(newest));
    if (m_read.leftOut > 0)
        lines << QStringLiteral("%1 %2 of null (no prices) left out")
                     .arg(m_read.leftOut)
                     .arg(m_read.leftOut == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
    for (const ImportNote& note : m_read.notes)
        lines << QStringLiteral("Line %1: %2 (kept)").arg(note.line).arg(QString::fromStdString(note.text));
    if (m_read.noteCount > m_read.notes.size())
        lines << QStringLiteral("%1 more rows like these").arg(m_read.noteCount - m_read.notes.size());
    return lines.join(QLatin1Char('\n'));
}

std::string ImportDlg::Symbol() const
{
    return m_symbol->text().trimmed().toStdString();
}

void ImportDlg::OnSymbolChanged()
{
    const std::string symbol = Symbol();
    const std::string problem = CheckImportSymbol(symbol);
    m_import->setEnabled(problem.empty());
    if (!problem.empty()) {
        m_target->setText(QString::fromStdString(problem.substr(0, 1)).toUpper() +
                          QString::fromStdString(problem.substr(1)) + QLatin1Char('.'));
        return;
    }
    const ImportedHistory target = ImportTarget(m_folder, symbol);
    const QString file = QString::fromStdString(std::filesystem::path(target.path).filename().string());
    m_target->setText(target.replaces ? QStringLiteral("Replaces %1 in the data folder.").arg(file)
                                      : QStringLiteral("Writes %1 in the data folder.").arg(file));
}

void ImportDlg::accept()
{
    const std::string symbol = Symbol();
    if (!CheckImportSymbol(symbol).empty())
        return;
    const ImportedHistory target = ImportTarget(m_folder, symbol);
    const std::string file = std::filesystem::path(target.path).filename().string();
    if (target.replaces && m_prompt.ShowMessage(file + " exists already. Replace it with the days of this file?",
                                                PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
        return;
    if (const FileError error = WriteImportedHistory(target.path, m_read)) {
        m_prompt.ShowMessage(file + " could not be written: " + error.message, PromptButtons::Ok, PromptIcon::Error);
        return;
    }
    m_writtenPath = target.path;
    QDialog::accept();
}

} // namespace crv
