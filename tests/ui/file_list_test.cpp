// The file list of tab 0 through the real window: adding, deleting with
// compaction, the choice dialogs the cells open, and the dependent boxes.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <functional>

#include "ui/choice_dialog.h"
#include "window_fixture.h"

namespace plandock::ui::test {
namespace {

// Acts on the next modal choice dialog once it is open: records the item it
// opened on, then chooses `item` and presses OK (or cancels for -1).
struct DialogAnswer {
  // Current text of the dialog's list at the moment it opened. It stays empty if no choice dialog
  // was modal when the timer fired.
  QString opened_on;
  void Arm(int item) {
    // A zero timer runs once the event loop turns, which happens inside the modal dialog's own
    // loop. So Arm must be called before the action that opens the dialog.
    QTimer::singleShot(0, [this, item] {
      auto* dialog = qobject_cast<ChoiceDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      // The text is read before the selection is changed, so it shows where the dialog opened.
      opened_on = dialog->list()->currentText();
      if (item < 0) {
        QTest::mouseClick(dialog->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
        return;
      }
      dialog->list()->setCurrentIndex(item);
      QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    });
  }
};

}  // namespace

// Exercises the tab 0 grid through WindowFixture. Column 0 holds the file, and columns 1 to 3 hold
// the group, layer and colour presets passed to AddMergeEntry.
class FileListTest : public QObject {
  Q_OBJECT

 private slots:
  // AddMergeEntry returns false, and adds nothing, for the base drawing or a file already listed,
  // comparing without regard to case.
  void AddingSkipsTheBaseAndDuplicatesIgnoringCase() {
    WindowFixture f;
    f.Edit("Edit1")->setText(f.Path("Base.jww"));
    QVERIFY(!f.window->AddMergeEntry(f.Path("BASE.JWW")));
    QVERIFY(f.window->AddMergeEntry(f.Path("a.jww"), "C", "", "7"));
    QVERIFY(!f.window->AddMergeEntry(f.Path("A.JWW")));
    QVERIFY(f.window->AddMergeEntry(f.Path("b.jww")));
    QCOMPARE(f.Column(0), QStringList({f.Path("a.jww"), f.Path("b.jww")}));
    QCOMPARE(f.Column(1), QStringList({"C", ""}));
    // A blank row is filled before a new one is appended.
    f.Grid()->SetCell(0, 0, QStringLiteral("　"));
    QVERIFY(f.window->AddMergeEntry(f.Path("c.jww"), "D"));
    QCOMPARE(f.Column(0), QStringList({f.Path("c.jww"), f.Path("b.jww")}));
    QCOMPARE(f.Column(1), QStringList({"D", ""}));
  }

  // Five rows, files "1" to "5" with groups A to E. Each case makes a selection, and Button12
  // deletes it.
  void DeleteCompactsTheList_data() {
    QTest::addColumn<QString>("select");  // a button, or "rows 2-3"
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("groups");
    // Grid rows 1 and 2 (0-based) are removed, and rows 4 and 5 move up under row 1.
    QTest::newRow("rows 2 and 3 of five")
        << "rows 2-3" << QStringList({"1", "4", "5"}) << QStringList({"A", "D", "E"});
    // Deleting everything leaves a single blank row, not an empty grid.
    QTest::newRow("everything") << "Button10" << QStringList({""}) << QStringList({""});
    // Files stay and their groups are cleared, but all five colour cells still read 7.
    QTest::newRow("only presets") << "Button11" << QStringList({"1", "2", "3", "4", "5"})
                                  << QStringList({"", "", "", "", ""});
  }
  void DeleteCompactsTheList() {
    QFETCH(QString, select);
    QFETCH(QStringList, files);
    QFETCH(QStringList, groups);
    WindowFixture f;
    for (int i = 1; i <= 5; ++i) {
      // Groups are built by character arithmetic: 'A' + 0 gives A for file 1, up to E for file 5.
      f.window->AddMergeEntry(f.Path(QString::number(i)), QString(QChar('A' + i - 1)), "1", "7");
    }
    if (select.startsWith("Button")) {
      f.Click(select);
    } else {
      // The range covers rows 1 to 2 and columns 0 to 3, that is whole rows.
      f.Grid()->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 3), true);
    }
    f.Click("Button12");
    QStringList want_files;
    // An empty expected name stands for a blank row, not a path.
    for (const QString& name : files) want_files.push_back(name.isEmpty() ? "" : f.Path(name));
    QCOMPARE(f.Column(0), want_files);
    QCOMPARE(f.Column(1), groups);
    // The colour cells follow their rows; rows left blank lose their presets.
    QCOMPARE(f.Column(3).count("7"),
             select == "Button11" ? 5 : static_cast<int>(files.count() - files.count("")));
  }

  // Each row gives the cell text, the item the dialog opens on, the index chosen, and the text
  // written back. Index 0 writes an empty cell and, for groups, index 1 writes "0".
  void ChoiceDialogsMapBothWays_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("opens_on");
    QTest::addColumn<int>("choose");
    QTest::addColumn<QString>("written");
    QTest::newRow("a opens on [A]") << 1 << "a"
                                    << "[A]" << 13 << "C";
    QTest::newRow("16 opens on the first item") << 1 << "16"
                                                << "元レイヤグループ" << 0 << "";
    QTest::newRow("G") << 1 << "G"
                       << "元レイヤグループ" << 1 << "0";
    QTest::newRow("AB") << 2 << "AB"
                        << "元レイヤ" << 16 << "F";
    QTest::newRow("decimal 12 on a layer") << 2 << "12"
                                           << "(C)" << 0 << "";
    QTest::newRow("50 opens on no colour") << 3 << "50"
                                           << "元線色" << 9 << "9";
    QTest::newRow("101 opens on SXF-1") << 3 << "101"
                                        << "SXF-1" << 265 << "356";
    QTest::newRow("auxiliary colour") << 3 << "9"
                                      << "線色９（補助色）" << 1 << "1";
  }
  void ChoiceDialogsMapBothWays() {
    QFETCH(int, column);
    QFETCH(QString, cell);
    QFETCH(QString, opens_on);
    QFETCH(int, choose);
    QFETCH(QString, written);
    WindowFixture f;
    f.window->AddMergeEntry(f.Path("a.jww"));
    // The cell is written directly, so the dialog must read text that AddMergeEntry never
    // produced, in lower case or out of range.
    f.Grid()->SetCell(0, column, cell);
    DialogAnswer answer;
    answer.Arm(choose);
    // The click on the cell opens the dialog synchronously, which is why the answer is armed
    // first.
    const QRect rect = f.Grid()->visualRect(f.Grid()->model()->index(0, column));
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(answer.opened_on, opens_on);
    QCOMPARE(f.Grid()->Cell(0, column), written);
  }

  void KeyboardMovesOpenDialogsCancelAndTheHeaderChangeNothing() {
    WindowFixture f;
    f.window->AddMergeEntry(f.Path("a.jww"), "3");
    // The keyboard moving the current cell opens the dialog as a click does.
    f.Grid()->setFocus();
    DialogAnswer answer;
    answer.Arm(-1);
    QTest::keyClick(f.Grid(), Qt::Key_Right);
    QCOMPARE(answer.opened_on, QString("[3]"));
    QCOMPARE(f.Grid()->Cell(0, 1), QString("3"));
    // Cancelling leaves the cell as it was and leaves the dialog's OKflag false.
    QVERIFY(!f.window->dialog(0)->OKflag);
    // A click on a header section opens no dialog, so the armed answer finds nothing. qWait lets
    // its timer fire before the check.
    DialogAnswer header;
    header.Arm(0);
    QHeaderView* top = f.Grid()->horizontalHeader();
    QTest::mouseClick(top->viewport(), Qt::LeftButton, {},
                      QPoint(top->sectionViewportPosition(2) + 5, top->height() / 2));
    QTest::qWait(10);
    QCOMPARE(header.opened_on, QString());
    QCOMPARE(f.Grid()->Cell(0, 1), QString("3"));
  }

  void PresetFieldsOpenTheirDialogOnDoubleClick() {
    WindowFixture f;
    f.ShowTab(1);
    DialogAnswer answer;
    // Index 10 of the colour list writes 101, the same value the grid's colour dialog maps to
    // SXF-1.
    answer.Arm(101 - 91);
    QTest::mouseDClick(f.Edit("EditA33"), Qt::LeftButton);
    QCOMPARE(answer.opened_on, QString("線色６"));
    QCOMPARE(f.Edit("EditA33")->text(), QString("101"));
    // The frames show the new name at once, cut to 12 columns.
    f.Edit("EditA3")->setText(QStringLiteral("電気設備図面一式"));
    QCOMPARE(f.Widget<QLabel>("LabelA3")->text(), QStringLiteral("電気設備図面"));
    QCOMPARE(f.Widget<QLabel>("LabelB3")->text(), QStringLiteral("電気設備図面"));
  }

  // Each click consumes the next path from `chosen`. A missing file changes nothing, and a wrong
  // extension clears the row's file cell.
  void FileButtonsFollowTheirRules() {
    WindowFixture f;
    const QString base = f.Touch("base.jww");
    const QString row = f.Touch("row.JWW");
    f.services.chosen = {f.Path("missing.jww"), base, row, f.Touch("other.txt"), row};
    f.Click("Button3");  // missing: no change
    QCOMPARE(f.Edit("Edit1")->text(), QString());
    f.Click("Button3");
    QCOMPARE(f.Edit("Edit1")->text(), base);
    f.Click("Button7");
    QCOMPARE(f.Grid()->Cell(0, 0), row);
    f.Click("Button7");  // wrong extension: the row's cell is cleared
    QCOMPARE(f.Grid()->Cell(0, 0), QString());
    f.Click("Button7");
    QCOMPARE(f.Grid()->Cell(0, 0), row);
    f.Click("Button5");
    f.Click("Button8");
    // Button5 and Button8 open the base drawing and the row's drawing, in that order.
    QCOMPARE(f.services.opened, QStringList({base, row}));
    // "追加(&I)" starts in the folder of the lowest drawing, name box "　".
    f.services.many = {{f.Path("n1.jww"), f.Path("n2.txt")}};
    // n2.txt is dropped by its extension, and n1.jww is appended under the existing row.
    f.Click("Button9");
    QCOMPARE(f.services.requests.back().file_name, QStringLiteral("　"));
    QCOMPARE(f.services.requests.back().folder, FolderOfForTest(row));
    QCOMPARE(f.Column(0), QStringList({row, f.Path("n1.jww")}));
  }

  // The overwrite box disables the output field and its button. CheckBox14 is cleared when
  // CheckBox8 is cleared, but rechecking CheckBox8 does not change it.
  void DependentCheckBoxes() {
    WindowFixture f;
    auto* overwrite = f.Widget<QCheckBox>("CheckBox9");
    overwrite->setChecked(true);
    QVERIFY(!f.Edit("Edit2")->isEnabled());
    QVERIFY(!f.Widget("Button4")->isEnabled());
    overwrite->setChecked(false);
    QVERIFY(f.Edit("Edit2")->isEnabled());
    QVERIFY(f.Widget("Button4")->isEnabled());
    auto* check = f.Widget<QCheckBox>("CheckBox8");
    auto* many = f.Widget<QCheckBox>("CheckBox14");
    check->setChecked(true);
    many->setChecked(true);
    check->setChecked(false);
    QVERIFY(!many->isChecked());
    many->setChecked(true);
    check->setChecked(true);
    QVERIFY(many->isChecked());
  }

 private:
  // Folder part of `path`, including the trailing native separator. With no separator, lastIndexOf
  // gives -1 and the result is empty.
  static QString FolderOfForTest(const QString& path) {
    return path.left(path.lastIndexOf(QDir::separator()) + 1);
  }
};

}  // namespace plandock::ui::test

QTEST_MAIN(plandock::ui::test::FileListTest)
#include "file_list_test.moc"
