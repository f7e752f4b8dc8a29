// Tab 3: the options of a merge job and the settings-file buttons.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/main_window.h"
#include "ui/main_window_internal.h"

namespace plandock::ui {
namespace {

// Gives each radio button an object name so that tests and screenshots can find it.
QRadioButton* Radio(const QString& name, const QString& text, QWidget* parent) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(name);
  return radio;
}

}  // namespace

// Finds the kCheckOptions entry whose member pointer equals `field`. The box is stored at that
// entry's index in c_.checks, so c_.checks keeps the kCheckOptions order that CollectSettings and
// ApplySettings loop over. A field missing from kCheckOptions returns nullptr and stores nothing.
// Calling this twice for one field replaces the stored box.
QCheckBox* MainWindow::MakeCheckBox(bool MergeSettings::*field, QWidget* parent) {
  for (size_t i = 0; i < std::size(kCheckOptions); ++i) {
    if (kCheckOptions[i].field != field) continue;
    auto* box = new QCheckBox(QString::fromUtf8(kCheckOptions[i].caption), parent);
    box->setObjectName(kCheckOptions[i].name);
    // This shared index is the only link between a box and its MergeSettings field.
    c_.checks[i] = box;
    return box;
  }
  return nullptr;
}

QWidget* MainWindow::BuildSettingsTab() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet4");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(3);

  auto* reference = new QHBoxLayout;
  reference->addWidget(new QLabel(QStringLiteral("基準点文字の内容"), page));
  c_.reference = new QLineEdit(page);
  c_.reference->setObjectName("Edit4");
  c_.reference->setFixedWidth(120);
  reference->addWidget(c_.reference);
  auto* note = new QLabel(
      QStringLiteral("※基準点文字要素は補助線色で作図しておいて下さい（無い場合は図面中央合わせ）"),
      page);
  note->setWordWrap(true);
  reference->addWidget(note, 1);
  layout->addLayout(reference);
  // Built separately from the loop below because the toggle connection at the end needs both
  // boxes.
  QCheckBox* check_reference = MakeCheckBox(&MergeSettings::CheckReferenceTexts, page);
  layout->addWidget(check_reference);
  auto* many = MakeCheckBox(&MergeSettings::WarnManyReferenceTexts, page);
  auto* many_row = new QHBoxLayout;
  // The 20 px indent sets the warning box under the reference-text box it depends on.
  many_row->addSpacing(20);
  many_row->addWidget(many);
  layout->addLayout(many_row);

  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  // This order sets only the on-screen order. Each box's slot in c_.checks still comes from
  // kCheckOptions.
  for (bool MergeSettings::*field :
       {&MergeSettings::MergeHiddenLayers, &MergeSettings::MergeDisplayOnlyLayers,
        &MergeSettings::KeepAuxiliaryColour, &MergeSettings::RotateByBaseReference,
        &MergeSettings::CounterRotateByMergedReference, &MergeSettings::ReleaseDimensionsAfterMerge,
        &MergeSettings::LaunchCad}) {
    left->addWidget(MakeCheckBox(field, page));
  }
  left->addStretch();
  columns->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* size = new QGroupBox(QStringLiteral("合体属性(&A)"), page);
  size->setObjectName("GroupBox1");
  auto* size_layout = new QGridLayout(size);
  size_layout->setVerticalSpacing(1);
  // Both buttons share the group box as parent, so Qt's auto-exclusivity leaves one checked.
  // ApplySettings checks one of them from RealSize, and CollectSettings reads only real_size.
  c_.drawing_size = Radio("RadioButton1", QStringLiteral("図寸"), size);
  c_.real_size = Radio("RadioButton2", QStringLiteral("実寸"), size);
  size_layout->addWidget(c_.drawing_size, 0, 0);
  size_layout->addWidget(c_.real_size, 0, 1);
  size_layout->addWidget(MakeCheckBox(&MergeSettings::ScaleTexts, size), 1, 0, 1, 2);
  size_layout->addWidget(MakeCheckBox(&MergeSettings::ScalePointMarkers, size), 2, 0, 1, 2);
  right->addWidget(size);
  auto* states = new QGroupBox(QStringLiteral("合体後のレイヤ状態(&L)"), page);
  states->setObjectName("RadioGroup1");
  auto* states_layout = new QVBoxLayout(states);
  states_layout->setSpacing(1);
  const QString state_texts[] = {QStringLiteral("ベース図面のレイヤ状態"),
                                 QStringLiteral("合体ファイル指定レイヤを編集可能に"),
                                 QStringLiteral("全レイヤを編集可能に")};
  // The index i is the LayerStateAfterMerge value. CollectSettings casts the checked index into
  // it, and ApplySettings checks layer_states[LayerState].
  for (int i = 0; i < 3; ++i) {
    c_.layer_states[i] = Radio(QString("RadioGroup1_%1").arg(i), state_texts[i], states);
    states_layout->addWidget(c_.layer_states[i]);
  }
  right->addWidget(states);
  columns->addLayout(right, 1);
  layout->addLayout(columns);

  auto* environment = new QHBoxLayout;
  environment->addWidget(MakeCheckBox(&MergeSettings::ApplyEnvironmentFile, page));
  auto* browse = new QPushButton(QStringLiteral("参照"), page);
  browse->setObjectName("Button2");
  browse->setFixedWidth(44);
  environment->addWidget(browse);
  c_.environment = new QLineEdit(page);
  c_.environment->setObjectName("Edit5");
  environment->addWidget(c_.environment, 1);
  layout->addLayout(environment);
  layout->addWidget(MakeCheckBox(&MergeSettings::KeepBackup, page));
  layout->addStretch();

  auto* files = new QHBoxLayout;
  files->addStretch();
  auto* save = new QPushButton(QStringLiteral("設定を保存"), page);
  save->setObjectName("Button17");
  auto* open = new QPushButton(QStringLiteral("設定を開く"), page);
  open->setObjectName("Button18");
  files->addWidget(save);
  files->addWidget(open);
  layout->addLayout(files);

  connect(browse, &QPushButton::clicked, this, &MainWindow::ChooseEnvironmentFile);
  connect(save, &QPushButton::clicked, this, &MainWindow::SaveSettingsAs);
  connect(open, &QPushButton::clicked, this, &MainWindow::OpenSettings);
  // Unchecking the reference-text check also unchecks the many-texts warning. Checking it again
  // leaves the warning unchecked. The lambda captures the `many` pointer by value.
  connect(check_reference, &QCheckBox::toggled, this, [many](bool on) {
    if (!on) many->setChecked(false);
  });
  return page;
}

}  // namespace plandock::ui
