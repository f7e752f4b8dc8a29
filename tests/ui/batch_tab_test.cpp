// The batch tab: filling the lists, the delete labels and the output-name
// choices.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

#include "ui/progress_window.h"
#include "window_fixture.h"

namespace plandock::ui::test {
namespace {

// Texts of every row of `list`, top to bottom, so a whole list can be compared in one QCOMPARE.
QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text());
  return items;
}

// Whole contents of the file at `path`, or an empty array when it cannot be opened. It is used to
// show that a drawing kept its bytes.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Clicks the centre of the named label, which is how the delete labels are pressed.
void ClickLabel(WindowFixture& f, const QString& name) {
  QTest::mouseClick(f.Widget<QLabel>(name), Qt::LeftButton);
}

}  // namespace

// Drives the batch tab of a real window through WindowFixture, whose services record file requests
// and message boxes and answer them from queues.
class BatchTabTest : public QObject {
  Q_OBJECT

 private slots:
  // The frame label adds only drawings with the .jww extension in any case, here a.txt is left
  // out. They are sorted without regard to case, so A.jww comes before b.jww and C.JWW.
  void FramesAddChosenDrawingsInCaseInsensitiveOrder() {
    WindowFixture f;
    f.ShowTab(2);
    f.services.chosen = {f.Touch("picked.jww")};
    f.Click("Button3");  // the last chosen file's folder is where lists start
    f.ShowTab(2);
    // The dialog for several files returns this one selection; the order given is deliberately
    // unsorted.
    f.services.many = {{f.Path("b.jww"), f.Path("C.JWW"), f.Path("a.txt"), f.Path("A.jww")}};
    QTest::mouseClick(f.Widget<QLabel>("LabelB2"), Qt::LeftButton);
    // The request starts in the folder of the file picked through Button3, with native separators
    // and a trailing separator.
    QCOMPARE(f.services.requests.back().folder, QDir::toNativeSeparators(f.dir.path() + "/"));
    // The file-name box of the request is preset to one full-width space rather than left empty.
    QCOMPARE(f.services.requests.back().file_name, QStringLiteral("　"));
    QCOMPARE(Items(f.Widget<QListWidget>("List2")),
             QStringList({f.Path("A.jww"), f.Path("b.jww"), f.Path("C.JWW")}));
  }

  // ListFocusNo records which list has focus; the delete labels act on that list only, and the
  // other lists keep their rows.
  void DeleteLabelsActOnTheFocusedList() {
    WindowFixture f;
    f.ShowTab(2);
    f.window->HandleDrop({f.Path("1.jww"), f.Path("2.jww")}, f.CentreOf("List4"));
    f.window->HandleDrop({f.Path("base.jww")}, f.CentreOf("List1"));
    auto* list = f.Widget<QListWidget>("List4");
    // The window must be active for the click on the row to give List4 focus.
    QApplication::setActiveWindow(f.window.get());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QCOMPARE(f.window->ListFocusNo, 4);
    // LabelC1 deletes the current row of the focused list, here row 0 (1.jww), so only 2.jww
    // stays.
    ClickLabel(f, "LabelC1");
    QCOMPARE(Items(list), QStringList({f.Path("2.jww")}));
    QCOMPARE(f.Widget<QListWidget>("List1")->count(), 1);

    // Answers are used in order: the first confirmation is refused and the list keeps its row, the
    // second is accepted.
    f.services.answers = {false, true};
    ClickLabel(f, "LabelC2");
    QCOMPARE(f.services.boxes.back().text,
             QStringLiteral("指定した【構造図】内のファイルを全て削除します。よろしいですか？"));
    QCOMPARE(list->count(), 1);
    // Focus is put back on List4 before the second try so that LabelC2 again acts on it.
    list->setFocus();
    ClickLabel(f, "LabelC2");
    QCOMPARE(list->count(), 0);
    QCOMPARE(f.Widget<QListWidget>("List1")->count(), 1);

    // LabelC3 asks a different question and, when accepted, clears List1 as well, not only the
    // focused list.
    f.services.answers = {true};
    ClickLabel(f, "LabelC3");
    QCOMPARE(f.services.boxes.back().text,
             QStringLiteral("指定した全てのファイルを削除します。よろしいですか？"));
    QCOMPARE(f.Widget<QListWidget>("List1")->count(), 0);
    // Leaving a list forgets it.
    f.Edit("Edit6")->setFocus();
    QCOMPARE(f.window->ListFocusNo, 0);
  }

  // Each row gives how many base and merged drawings are dropped, the output folder and name, and
  // the single box expected. A "%1" in the message stands for the test's folder with a trailing
  // slash.
  void ChecksRefuseTheBatch_data() {
    QTest::addColumn<int>("bases");
    QTest::addColumn<int>("merged");
    QTest::addColumn<QString>("folder");  // Edit3 under the test's folder
    QTest::addColumn<QString>("name");    // Edit6
    QTest::addColumn<QString>("message");
    QTest::newRow("no base drawing")
        << 0 << 1 << ""
        << "out"
        << QStringLiteral("ベース図面【意匠図】にファイルが指定されていません。確認して下さい。");
    // Three bases against two merged drawings: the counts must match pair by pair.
    QTest::newRow("counts differ") << 3 << 2 << ""
                                   << "out"
                                   << QStringLiteral(
                                          "合体図面【衛生図】のファイル指定数と\r\nベース図面【意匠"
                                          "図】のファイル指定数が異なります。確認して下さい。");
    QTest::newRow("nothing to merge")
        << 1 << 0 << ""
        << "out" << QStringLiteral("合体図面にファイルが指定されていません。確認して下さい。");
    // "gone/" is never created, so the folder check fails.
    QTest::newRow("missing output folder")
        << 1 << 1 << "gone/"
        << "out" << QStringLiteral("保存先フォルダ「%1gone/」がありません。確認して下さい。");
    QTest::newRow("name with a separator")
        << 1 << 1 << ""
        << "../out"
        << QStringLiteral(
               "ファイル名「../out」には \\ / : * ? \" < > | と制御文字は使えません。"
               "確認して下さい。");
  }
  // No files are written to disk, so each refusal comes from the checks on counts, folder and
  // name, before any drawing is read.
  void ChecksRefuseTheBatch() {
    QFETCH(int, bases);
    QFETCH(int, merged);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, message);
    WindowFixture f;
    f.ShowTab(2);
    // One drop per file, named b0.jww, b1.jww and so on, so every file lands as its own row.
    for (int i = 0; i < bases; ++i) {
      f.window->HandleDrop({f.Path(QString("b%1.jww").arg(i))}, f.CentreOf("List1"));
    }
    for (int i = 0; i < merged; ++i) {
      f.window->HandleDrop({f.Path(QString("m%1.jww").arg(i))}, f.CentreOf("List2"));
    }
    f.Edit("Edit3")->setText(f.dir.path() + "/" + folder);
    f.Edit("Edit6")->setText(name);
    f.Click("Button16");
    // Exactly one box, with the Question icon, and no status line: the batch stopped at its first
    // failed check and never started.
    QCOMPARE(f.services.boxes.size(), size_t{1});
    QCOMPARE(f.services.boxes.back().text, message.replace("%1", f.dir.path() + "/"));
    QCOMPARE(f.services.boxes.back().icon, QMessageBox::Question);
    QVERIFY(f.window->statuses.isEmpty());
  }

  // Two bases and two overlays pair by position into out0.JWW and out1.JWW in the output folder,
  // named from Edit6 plus the pair index.
  void RunsTwoPairsFromTheButton() {
    WindowFixture f;
    f.ShowTab(2);
    const QString bases[] = {f.WriteDrawing("base1.jww", 0), f.WriteDrawing("base2.jww", 1)};
    const QString overs[] = {f.WriteDrawing("over1.jww", 5), f.WriteDrawing("over2.jww", 6)};
    // The bases are dropped in reverse order, but the last pair's base ends up as base2.jww, so
    // the list holds them sorted.
    f.window->HandleDrop({bases[1], bases[0]}, f.CentreOf("LabelB1"));
    f.window->HandleDrop({overs[0], overs[1]}, f.CentreOf("List2"));
    f.Edit("Edit3")->setText(QDir::toNativeSeparators(f.dir.path() + "/"));
    f.Edit("Edit6")->setText("out");
    // The overwrite box is checked before the run; it must be checked again afterwards.
    f.Widget<QCheckBox>("CheckBox9")->setChecked(true);
    f.Click("Button16");
    QCOMPARE(f.window->StatusText(), QStringLiteral("連続実行を完了しました。"));
    QCOMPARE(f.window->statuses.count(QStringLiteral("完了")), 2);
    QVERIFY(QFile::exists(f.Path("out0.JWW")));
    QVERIFY(QFile::exists(f.Path("out1.JWW")));
    // The window keeps the last pair's fields and gets the overwrite box back.
    QVERIFY(f.Widget<QCheckBox>("CheckBox9")->isChecked());
    QCOMPARE(f.Edit("Edit1")->text(), bases[1]);
    // After the run the main tab shows the second pair: its base, its output and its single
    // overlay, with group "C".
    QCOMPARE(f.Edit("Edit2")->text(), f.Path("out1.JWW"));
    QCOMPARE(f.Column(0), QStringList({overs[1]}));
    QCOMPARE(f.Column(1), QStringList({"C"}));
    QCOMPARE(f.Widget<QTabWidget>("PageControl1")->currentIndex(), 2);
    // After the batch the progress window is hidden and its next button is disabled.
    QVERIFY(!f.window->progress()->isVisible());
    QVERIFY(!f.window->progress()->next_button()->isEnabled());
  }

  // The Escape key events are queued before RunBatch is called directly. The batch sees them at
  // its first check point, stops, and writes no output.
  void EscapeStopsTheBatchAtItsCheckPoint() {
    WindowFixture f;
    f.ShowTab(2);
    f.window->HandleDrop({f.WriteDrawing("base.jww", 0)}, f.CentreOf("LabelB1"));
    f.window->HandleDrop({f.WriteDrawing("over.jww", 5)}, f.CentreOf("List2"));
    f.Edit("Edit3")->setText(QDir::toNativeSeparators(f.dir.path() + "/"));
    f.Edit("Edit6")->setText("out");
    QApplication::postEvent(f.window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    QApplication::postEvent(f.window.get(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
    f.window->RunBatch();
    QCOMPARE(f.window->StatusText(), QStringLiteral("[ESC] 連続実行を中断しました。"));
    QVERIFY(!QFile::exists(f.Path("out0.JWW")));
  }

  // The way there: a drop on the top strip sets the output folder to the
  // drawings' own, and the output name is the base drawing's.
  void OutputsOverDrawingsTheBatchReadsAreRefusedInOneBox() {
    WindowFixture f;
    f.ShowTab(2);
    // The second base lives in a subfolder, so its output named after it lands in the top folder
    // and is not one of the files the batch reads.
    QVERIFY(QDir(f.dir.path()).mkdir("sub"));
    const QString kept = f.WriteDrawing("plan.jww", 0);
    const QString other = f.WriteDrawing("sub/other.jww", 1);
    f.window->HandleDrop({kept, other}, f.CentreOf("LabelB1"));
    f.window->HandleDrop({f.WriteDrawing("over.jww", 5)}, f.CentreOf("List2"));
    // A drop on the top strip sets Edit3 to the folder of the dropped file.
    f.window->HandleDrop({kept}, f.CentreOf("PanelBatchTop"));
    QCOMPARE(f.Edit("Edit3")->text(), QDir::toNativeSeparators(f.dir.path() + "/"));
    // Choice 1 names each output after its base. Pair 1 would then write over plan.jww, which the
    // batch reads, so that pair is refused.
    f.Widget<QComboBox>("ComboBox1")->setCurrentIndex(1);
    // A snapshot of the base drawing, used to show it is never overwritten.
    const QByteArray drawing = Bytes(kept);

    // The first warning is answered with Cancel, so nothing runs and no status appears.
    f.services.answers = {false};
    f.Click("Button16");
    QCOMPARE(f.services.boxes.size(), size_t{1});
    QCOMPARE(f.services.boxes[0].text,
             QStringLiteral("保存先ファイルが連続合体で読み込む図面と同じファイルになるため、"
                            "次の組は実行しません。\r\n\r\n1組目 保存先ファイル：") +
                 kept + QStringLiteral("\r\n　上書きされる図面：【意匠図】") + kept +
                 QStringLiteral("\r\n\r\n残りの組を実行します。よろしいですか？"));
    QCOMPARE(f.services.boxes[0].icon, QMessageBox::Warning);
    QCOMPARE(f.services.boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QVERIFY(f.window->statuses.isEmpty());  // Cancel: nothing ran

    // Accepted this time: a second box, one completed pair that writes other.jww, plan.jww
    // unchanged, and no plan.BAK backup.
    f.services.answers = {true};
    f.Click("Button16");
    QCOMPARE(f.services.boxes.size(), size_t{2});
    QCOMPARE(f.window->statuses.count(QStringLiteral("完了")), 1);
    QCOMPARE(f.window->StatusText(), QStringLiteral("連続実行を完了しました。"));
    QVERIFY(QFile::exists(f.Path("other.jww")));
    QCOMPARE(Bytes(kept), drawing);
    QVERIFY(!QFile::exists(f.Path("plan.BAK")));
  }

  // With the single pair refused, the box only reports that nothing can run; it offers only Ok and
  // asks no question.
  void WhenEveryPairIsRefusedNothingIsLeftToRun() {
    WindowFixture f;
    f.ShowTab(2);
    const QString kept = f.WriteDrawing("plan.jww", 0);
    f.window->HandleDrop({kept}, f.CentreOf("LabelB1"));
    f.window->HandleDrop({f.WriteDrawing("over.jww", 5)}, f.CentreOf("List2"));
    f.Edit("Edit3")->setText(f.dir.path() + "/");
    f.Widget<QComboBox>("ComboBox1")->setCurrentIndex(1);
    f.Click("Button16");
    QCOMPARE(f.services.boxes.size(), size_t{1});
    QVERIFY(f.services.boxes[0].text.endsWith(
        QStringLiteral("\r\n\r\n実行できる組がありません。保存先フォルダと保存先図面ファイル名を"
                       "確認して下さい。")));
    QCOMPARE(f.services.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(f.window->statuses.isEmpty());
    QVERIFY(!QFile::exists(f.Path("plan.BAK")));
  }

  // Index 0 of ComboBox1 is a free name, and index n names the output after EditAn. Showing the
  // tab selects the index set in FNameNo.
  void NameChoicesFollowTheTargetNames() {
    WindowFixture f;
    // A name that is only a full-width space is still offered as a choice.
    f.Edit("EditA3")->setText(QStringLiteral("　"));
    f.Edit("EditA1")->setText(QStringLiteral("平面詳細図面一式"));
    f.window->FNameNo = 3;
    f.ShowTab(2);
    auto* choice = f.Widget<QComboBox>("ComboBox1");
    QCOMPARE(choice->count(), 10);
    QCOMPARE(choice->itemText(0), QStringLiteral("任意ファイル名"));
    // The long name in EditA1 is shortened to "平面詳細図面" in the choice, as the frame labels are.
    QCOMPARE(choice->itemText(1), QStringLiteral("平面詳細図面と同一名"));
    QCOMPARE(choice->itemText(3), QStringLiteral("　と同一名"));
    QCOMPARE(choice->currentIndex(), 3);
  }
};

}  // namespace plandock::ui::test

QTEST_MAIN(plandock::ui::test::BatchTabTest)
#include "batch_tab_test.moc"
