#include "shell/PriceFileImporter.h"

#include "platform/Prompt.h"
#include "platform/ReadWholeFile.h"
#include "pricehistory/PriceFileImport.h"
#include "shell/ImportDlg.h"

#include <QFileDialog>
#include <QFileInfo>

namespace crv {

bool IsPriceFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

QString AskForPriceFile(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Import Price File"), QString(),
                                        QStringLiteral("Price Files (*.csv *.txt);;All Files (*.*)"));
}

QString ImportPriceFileInteractively(const QString& path, const std::string& folder, Prompt& prompt, QWidget* parent)
{
    const std::string name = QFileInfo(path).fileName().toStdString();
    std::string bytes;
    if (!ReadWholeFile(path.toStdString(), bytes)) {
        prompt.ShowMessage(name + " cannot be read.", PromptButtons::Ok, PromptIcon::Error);
        return {};
    }
    PriceFileImport read = ImportPriceFile(bytes);
    if (read.Refused()) {
        prompt.ShowMessage(RefusedImportText(name, read), PromptButtons::Ok, PromptIcon::Warning);
        return {};
    }
    ImportDlg dialog(path, std::move(read), folder, prompt, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return QFileInfo(QString::fromStdString(dialog.WrittenPath())).absoluteFilePath();
}

} // namespace crv
