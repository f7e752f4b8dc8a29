// The main window's controls, each filled where it is built. Their object
// names ("Edit1", "EditA21", ...) stay: the tests and the screenshots find
// controls by them.
#pragma once

#include <array>

#include "app/batch_plan.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace plandock::ui {

class ClickLabel;
class DropFrame;

// The tabs, in their order on the tab bar (the settings file stores the index).
enum class Tab { kFiles, kTargets, kBatch, kSettings };

inline constexpr int kCheckOptionCount = 14;

// Drop target n lives in the controls numbered n + 1.
struct TargetControls {
  QGroupBox* panel = nullptr;           // PanelA: the target's panel on the targets tab
  QLineEdit* name = nullptr;            // EditA
  std::array<QLineEdit*, 3> presets{};  // EditA..1 .. EditA..3; none for D0
  DropFrame* files_frame = nullptr;     // LabelA on the files tab; none for D0
  DropFrame* batch_frame = nullptr;     // LabelB
  QListWidget* list = nullptr;          // List: the target's batch list
};

struct WindowControls {
  QLineEdit* base = nullptr;                           // Edit1
  QLineEdit* destination = nullptr;                    // Edit2
  QLineEdit* batch_folder = nullptr;                   // Edit3
  QLineEdit* reference = nullptr;                      // Edit4
  QLineEdit* environment = nullptr;                    // Edit5
  QLineEdit* batch_name = nullptr;                     // Edit6
  QPushButton* browse_base = nullptr;                  // Button3
  QPushButton* browse_destination = nullptr;           // Button4
  std::array<QCheckBox*, kCheckOptionCount> checks{};  // in the order of kCheckOptions
  QRadioButton* drawing_size = nullptr;                // RadioButton1 "図寸"
  QRadioButton* real_size = nullptr;                   // RadioButton2 "実寸"
  std::array<QRadioButton*, 3> layer_states{};         // RadioGroup1_0 .. _2
  QComboBox* name_choice = nullptr;                    // ComboBox1
  QComboBox* numbering = nullptr;                      // ComboBox2
  std::array<TargetControls, kDropTargetCount> targets;
  std::array<ClickLabel*, 3> delete_labels{};  // LabelC1 .. LabelC3
};

}  // namespace plandock::ui
