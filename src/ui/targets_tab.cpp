// Tab 1: the nine drop targets, a panel each with the name and, for D1..D8,
// the layer group, layer and colour a dropped drawing gets.
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/main_window.h"

namespace plandock::ui {
namespace {

// Edit defaults to QLineEdit, and CodeField is used for the preset codes. The type only needs
// setObjectName and setMaxLength, and max_length caps how much can be typed.
template <class Edit = QLineEdit>
Edit* Field(const QString& name, int max_length, QWidget* parent) {
  auto* edit = new Edit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(max_length);
  return edit;
}

}  // namespace

// Builds one panel per drop target in a grid of three columns: target n sits at row n / 3, column
// n % 3. For example n = 4 lands at row 1, column 1. Object names use n + 1, so target 1 gets
// PanelA2, EditA2 and EditA21 to EditA23.
QWidget* MainWindow::BuildTargetsTab() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet2");
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setSpacing(4);
  for (int n = 0; n < kDropTargetCount; ++n) {
    auto* panel = new QGroupBox(
        n == 0 ? QStringLiteral("ベース図面ファイル") : QStringLiteral("合体図面ファイル"), page);
    panel->setObjectName(QString("PanelA%1").arg(n + 1));
    TargetControls& target = c_.targets[n];
    target.panel = panel;
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(6, 2, 6, 4);
    form->setVerticalSpacing(1);
    form->setLabelAlignment(Qt::AlignRight);
    const QString base = QString("EditA%1").arg(n + 1);
    target.name = Field(base, 32, panel);
    form->addRow(target.name);
    // n is captured by value, so each name field refreshes the captions of its own target only.
    connect(target.name, &QLineEdit::textChanged, this, [this, n] { UpdateCaptions(n); });
    // Target 0, the base, gets only a name. Its presets stay null, which is why ApplySettings
    // skips them for n == 0.
    if (n == 0) {
      grid->addWidget(panel, 0, 0);
      continue;
    }
    const std::pair<QString, int> presets[] = {{QStringLiteral("レイヤグループ："), 2},
                                               {QStringLiteral("レイヤ："), 2},
                                               {QStringLiteral("線色："), 3}};
    // Preset k has a maximum length of 2, 2 or 3 characters. A double-click passes the field and k
    // to ChooseCode, together with -1, -1.
    for (int k = 0; k < 3; ++k) {
      auto* field = Field<CodeField>(base + QString::number(k + 1), presets[k].second, panel);
      target.presets[k] = field;
      connect(field, &CodeField::doubleClicked, this,
              [this, field, k] { ChooseCode(field, -1, -1, k); });
      // The input method is turned off, so codes are typed straight into the field.
      field->setAttribute(Qt::WA_InputMethodEnabled, false);
      field->setMaximumWidth(48);
      form->addRow(presets[k].first, field);
    }
    grid->addWidget(panel, n / 3, n % 3);
  }
  return page;
}

}  // namespace plandock::ui
