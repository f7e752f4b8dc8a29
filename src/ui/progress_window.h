// The batch progress window TForm5: which pair is being merged, and a button
// and the Escape key to stop the batch.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "app/batch_host.h"

class QLabel;
class QPushButton;

namespace plandock::ui {

class ElidedLabel;

class ProgressWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ProgressWindow(QWidget* parent);

  // Clears S_ESCF, shows the window and writes its texts.
  void Begin(const BatchProgress& progress);
  // Writes the texts of `progress` and repaints at once.
  void Display(const BatchProgress& progress);

  bool S_ESCF = false;  // a stop was asked for

  QPushButton* next_button() const { return next_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  std::array<ElidedLabel*, 9> lines_{};
  ElidedLabel* output_;
  QLabel* counter_;
  QPushButton* next_;
};

}  // namespace plandock::ui
