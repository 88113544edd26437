#pragma once

#include "export/ExportChoices.h"
#include "export/ExportWriter.h"

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace crv {
class Profile;
class Prompt;
} // namespace crv

// The "Export to Text File" dialog: the cached charts of the data folder, the fields
// to write, delimiter, one file per chart or one for all, days and order. OK stores
// every choice in the profile, then exports; a missing choice keeps the dialog open.
class CExportDlg : public QDialog {
    Q_OBJECT

public:
    // dataFolder holds the .stk files; defaultFolder is used while the profile names no folder.
    CExportDlg(crv::Profile& profile, crv::Prompt& prompt, const std::string& dataFolder,
               const std::string& defaultFolder, QWidget* parent = nullptr);

    // The choices as the controls show them now.
    crv::ExportChoices Choices() const;
    // The selected charts, in list order.
    std::vector<crv::ExportChart> SelectedCharts() const;
    // How the last OK ended.
    crv::ExportOutcome LastOutcome() const { return m_lastOutcome; }

    void accept() override;

private:
    void OnInitDialog(const std::string& defaultFolder);
    void OnSelectAll();
    void OnClearAll();
    void OnAdd();
    void OnRemove();

    crv::Profile& m_profile;
    crv::Prompt& m_prompt;
    std::string m_dataFolder;
    std::vector<crv::ExportChart> m_charts;
    crv::ExportOutcome m_lastOutcome = crv::ExportOutcome::kNoChartSelected;

    QListWidget* m_chartList = nullptr;
    QListWidget* m_available = nullptr;
    QListWidget* m_chosen = nullptr;
    QButtonGroup* m_delimiter = nullptr;
    QButtonGroup* m_fileMode = nullptr;
    QButtonGroup* m_order = nullptr;
    QLineEdit* m_singleName = nullptr;
    QLineEdit* m_folder = nullptr;
    QLineEdit* m_days = nullptr;
};
