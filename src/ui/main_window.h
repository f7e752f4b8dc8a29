// The main window TForm1: four tabs (files, drop targets, batch, settings),
// the merge button and the status line. It is the host of merge jobs and
// of the batch.
#pragma once

#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/batch_host.h"
#include "app/batch_plan.h"
#include "app/settings_file.h"
#include "merge/merge_job.h"
#include "ui/preview_window.h"
#include "ui/window_controls.h"

class QCheckBox;
class QKeySequence;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;

namespace plandock::ui {

class ChoiceDialog;
class ElidedLabel;
class DropFrame;
class FileGrid;
class ProgressWindow;
class WindowServices;

class MainWindow : public QWidget, public BatchHost {
  Q_OBJECT

 public:
  struct Options {
    QString settings_path;               // the program's own settings file
    QStringList arguments;               // the command line after the program's name
    WindowServices* services = nullptr;  // not owned; null: the desktop's own
  };
  explicit MainWindow(const Options& options);
  ~MainWindow() override;

  // Loads the settings, makes the documents, resets the lists, takes the
  // command line and starts accepting drops.
  void Start();

  bool AddMergeEntry(const QString& path, const QString& group = {}, const QString& layer = {},
                     const QString& color = {});
  // Files dropped at `global` (screen coordinates) on the tab on top.
  void HandleDrop(const QStringList& files, QPoint global);

  AppSettings CollectSettings() const;
  void ApplySettings(const AppSettings& settings);
  void LoadSettings(const QString& path);
  void SaveSettings(const QString& path);

  void RunMerge();  // "合体して保存(&G)"
  void RunBatch();  // "一括指定より連続合体を実行(&R)"

  QString StatusText() const;
  FileGrid* grid() const { return grid_; }
  ChoiceDialog* dialog(int which) const { return dialogs_[which]; }
  ProgressWindow* progress() const { return progress_; }
  // "プレビュー(&P)": the drawing of `source` in the preview window.
  void ShowPreview(PreviewSource source);
  PreviewWindow* preview() const { return preview_; }
  QString DatFile;
  int FNameNo = 0;
  int ListFocusNo = 0;

  // JobHost
  void ShowStatus(const std::u16string& text) override;
  MessageAnswer Ask(MessageKind kind, const std::u16string& text, MessageButtons buttons) override;
  void Beep() override;
  bool EscapePressed() override;
  void SetMergeEnabled(bool enabled) override;
  void FocusBrowse(BrowseButton which) override;
  void ShowFilesPage() override;
  // BatchHost
  bool RunWithoutRefused(const std::vector<RefusedPair>& refused) override;
  void OpenProgress(const BatchProgress& progress) override;
  void ShowProgress(const BatchProgress& progress) override;
  void CloseProgress() override;
  void ProcessEvents() override;
  bool EscapeHeld() override;
  bool StopRequested() override;
  void PairStarting(int pair, const BatchPair& paths, const MergeSettings& settings,
                    const std::vector<MergeEntry>& entries) override;
  void PairFinished(int pair, const BatchPair& paths, MergeJobResult result,
                    const std::vector<MergeEntry>& entries) override;
  void ShowBatchPage() override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Each tab's controls are made in a file of their own.
  QWidget* BuildFilesTab();
  QWidget* BuildTargetsTab();
  QWidget* BuildBatchTab();
  QWidget* BuildSettingsTab();

  // The box of the option `field`.
  QCheckBox* CheckFor(bool MergeSettings::*field) const;
  // Makes the box of the option `field`, captioned and named from kCheckOptions.
  QCheckBox* MakeCheckBox(bool MergeSettings::*field, QWidget* parent);
  void ShowTab(Tab tab);

  // Tab 0.
  void ChooseBase();
  void ChooseDestination();
  void ChooseRowFile(int row);
  void OpenRowFile();
  void AddChosenFiles();
  void ChooseEnvironmentFile();
  void OpenIfExists(const QString& path);
  void OnCellChosen(int row, int column);
  void ConnectFilesTab();
  void ChooseCode(QLineEdit* field, int row, int column, int kind);
  void UpdateDependentChecks();
  QString AddDialogFolder() const;

  // Drop targets: target n (0..8) lives in the controls numbered n + 1.
  QString TargetName(int n) const;
  std::array<QString, 3> TargetPresets(int n) const;
  void UpdateCaptions(int n);

  // Drops. A refused file is noted with whether it was missing (else not a drawing).
  using DropRefusals = std::vector<std::pair<QString, bool>>;
  // The target whose frame (or panel) is at `global` on the tab on top; -1 for none.
  int TargetAt(QPoint global) const;
  DropFrame* FrameAt(QPoint global) const;
  bool TakesDropAt(QPoint global) const;
  void HoverFrame(DropFrame* frame);
  void DropOnFiles(const QStringList& files, QPoint global, DropRefusals& refused);
  void DropOnTargets(const QStringList& files, QPoint global, DropRefusals& refused);
  void DropOnBatch(const QStringList& files, QPoint global, DropRefusals& refused);
  void TakeExistingFiles(const QStringList& files, DropRefusals& refused);
  static QStringList DrawingsOf(const QStringList& files, DropRefusals& refused, bool overlays);
  void ReportRefusals(const DropRefusals& refused);

  // Batch tab.
  void RebuildNameChoices();
  // Adds drawings to target n's list at their places and shows the list.
  void AddBatchFiles(int n, const QStringList& files);
  std::array<DropTarget, kDropTargetCount> Targets() const;
  void ChooseBatchFiles(int n);
  void ChooseBatchFolder();
  void DeleteBatchEntry();
  void DeleteBatchList();
  void DeleteAllBatchLists();
  void OnFocusChanged(QWidget* now);

  // Settings buttons.
  void SaveSettingsAs();
  void OpenSettings();
  QString SettingsDialogFolder() const;

  QString PreviewPath(PreviewSource source) const;

  void HandleCommandLine(const QStringList& arguments);
  void PlaceWindows(const AppSettings& settings);
  void FitStoredOuterSize();
  bool BlockingInput(QEvent* event);
  bool ClickOnVisiblePage(const QKeySequence& key);

  Options options_;
  std::unique_ptr<WindowServices> own_services_;
  WindowServices* services_;
  std::unique_ptr<MergeDocuments> docs_;

  WindowControls c_;
  QTabWidget* tabs_ = nullptr;
  FileGrid* grid_ = nullptr;
  ElidedLabel* status_ = nullptr;
  QPushButton* merge_button_ = nullptr;
  QWidget* files_middle_ = nullptr;  // the panel holding the grid and the frames
  QWidget* files_frames_ = nullptr;  // LabelA2..A9's clipping panel
  QWidget* files_top_ = nullptr;
  QWidget* files_bottom_ = nullptr;
  QWidget* batch_top_ = nullptr;
  QScrollArea* batch_scroll_ = nullptr;
  QWidget* batch_rows_ = nullptr;           // the frames and lists inside the scroll box
  std::array<ChoiceDialog*, 3> dialogs_{};  // TForm2, TForm3, TForm4
  ProgressWindow* progress_ = nullptr;
  PreviewWindow* preview_ = nullptr;
  QSize stored_outer_;        // the stored outer size, until the frame is known
  QString last_result_;       // the file the last completed merge wrote
  BatchPlan batch_plan_;      // only its lists: the other fields are read at the run
  QString last_open_folder_;  // the folder of the file last chosen in an open dialog

  // Cut in the destructor: the application still reports focus changes while
  // the window's children are destroyed, when this is no longer a MainWindow.
  QMetaObject::Connection focus_watch_;
  bool job_running_ = false;
  bool batch_running_ = false;
  bool escape_seen_ = false;  // pressed since the last poll
  bool escape_held_ = false;
};

}  // namespace plandock::ui
