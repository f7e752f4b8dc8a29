// What a user meets in the first hour: a close during a job, the busy cursor,
// long status texts, the settings file's place, a shared mnemonic, the
// keyboard on the batch tab, full-width cells, drag feedback and captions.
#include <QComboBox>
#include <QDragMoveEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

#include "ui/drop_frame.h"
#include "ui/progress_window.h"
#include "ui/settings_place.h"
#include "window_fixture.h"

namespace plandock::ui::test {
namespace {

// Cancels a choice dialog the test did not mean to open instead of waiting.
void CloseStrayDialogs() {
  QTimer::singleShot(0, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
}

void Activate(WindowFixture& f) {
  QApplication::setActiveWindow(f.window.get());
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
}

}  // namespace

class WindowFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  // The job's boxes come while it runs: a close then must leave the window,
  // and the job, in view; the cursor says the program is busy but turns back
  // to an arrow for the box.
  void CloseIsRefusedAndTheCursorIsBusyWhileAJobRuns_data() {
    QTest::addColumn<bool>("batch");
    QTest::addColumn<int>("busy");
    QTest::newRow("merge") << false << static_cast<int>(Qt::WaitCursor);
    QTest::newRow("batch") << true << static_cast<int>(Qt::BusyCursor);
  }
  void CloseIsRefusedAndTheCursorIsBusyWhileAJobRuns() {
    QFETCH(bool, batch);
    QFETCH(int, busy);
    WindowFixture f;
    f.Edit("Edit1")->setText(f.Path("missing.jww"));
    f.Edit("Edit2")->setText(f.Path("out.jww"));
    f.window->AddMergeEntry(f.Path("a.jww"));
    bool closed = true;
    bool visible = false;
    int box_cursor = -1;
    f.services.on_ask = [&] {
      const QCursor* cursor = QApplication::overrideCursor();
      box_cursor = cursor != nullptr ? cursor->shape() : -1;
      closed = f.window->close();
      visible = f.window->isVisible();
    };
    if (batch) {
      f.window->RunBatch();  // refused at once: no base drawing listed
    } else {
      f.window->RunMerge();
      QVERIFY(!f.window->cursors.empty());
      QCOMPARE(static_cast<int>(f.window->cursors.front()), busy);
    }
    QCOMPARE(f.services.boxes.size(), size_t{1});
    QVERIFY(!closed);
    QVERIFY(visible);
    QCOMPARE(box_cursor, static_cast<int>(Qt::ArrowCursor));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    f.services.on_ask = nullptr;
    QVERIFY(f.window->close());  // once the job is over the window closes
  }

  // The status line carries full paths; the window must not widen for one.
  void LongTextsAreCutNotWidened() {
    WindowFixture f;
    const int width = f.window->width();
    const QString long_text = QStringLiteral("合体ファイル読込中：") + QString(2000, QChar(u'x'));
    f.window->ShowStatus(U(long_text));
    QApplication::processEvents();
    QCOMPARE(f.window->width(), width);
    QVERIFY(f.window->minimumSizeHint().width() < width);
    QCOMPARE(f.window->StatusText(), long_text);
    QCOMPARE(f.Widget("StatusText")->toolTip(), long_text);
    f.window->ShowStatus(u"完了");
    QCOMPARE(f.Widget("StatusText")->toolTip(), QString());

    ProgressWindow* progress = f.window->progress();
    BatchProgress shown;
    shown.Names.base = std::u16string(1500, u'y');
    progress->Begin(shown);
    QApplication::processEvents();
    QVERIFY(progress->width() <= QApplication::primaryScreen()->availableGeometry().width());
    progress->hide();
  }

  void SettingsFileGoesWhereFilesCanBeMade() {
    QTemporaryDir dir;
    const QString user = dir.filePath("config");
    QCOMPARE(SettingsFilePath(dir.filePath("plandock-gui"), user),
             dir.filePath("plandock-gui.dat"));
    // Permissions that let the superuser in, on a file system that makes no files.
    if (!QFileInfo::exists("/proc")) QSKIP("no folder that refuses new files");
    QCOMPARE(SettingsFilePath("/proc/plandock-gui", user), user + "/plandock-gui.dat");
    QVERIFY(QFileInfo(user).isDir());
  }

  // "ドロップ先指定(&D)" and "削除(&D)" share Alt+D: the page in view decides.
  void SharedMnemonicGoesToThePageInView() {
    WindowFixture f;
    Activate(f);
    f.window->AddMergeEntry(f.Path("a.jww"));
    f.window->AddMergeEntry(f.Path("b.jww"));
    f.Click("Button10");
    QTest::keyClick(f.window.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(f.Column(0), QStringList({""}));
    QCOMPARE(f.Widget<QTabWidget>("PageControl1")->currentIndex(), 0);
    f.ShowTab(2);
    QTest::keyClick(f.window.get(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(f.Widget<QTabWidget>("PageControl1")->currentIndex(), 1);
  }

  void BatchFramesDeleteLabelsAndTheListWorkFromTheKeyboard() {
    WindowFixture f;
    Activate(f);
    f.ShowTab(2);
    for (const char* name : {"LabelB1", "LabelB9", "LabelC1", "LabelC2", "LabelC3"}) {
      QVERIFY2(f.Widget(name)->focusPolicy() & Qt::TabFocus, qPrintable(name));
    }
    f.services.many = {{f.Path("k.jww")}};
    f.Widget("LabelB2")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.Widget("LabelB2"), Qt::Key_Space);
    QCOMPARE(f.Widget<QListWidget>("List2")->count(), 1);

    // Tabbing from a list to "指定ファイル削除" keeps the list and its selection.
    f.window->HandleDrop({f.Path("1.jww"), f.Path("2.jww")}, f.CentreOf("List4"));
    auto* list = f.Widget<QListWidget>("List4");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QCOMPARE(f.window->ListFocusNo, 4);
    f.Widget("LabelC1")->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.window->ListFocusNo, 4);
    QTest::keyClick(f.Widget("LabelC1"), Qt::Key_Return);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), f.Path("2.jww"));
    f.Edit("Edit6")->setFocus();
    QCOMPARE(f.window->ListFocusNo, 0);

    // The Delete key in the file list does what "削除(&D)" does.
    f.ShowTab(0);
    for (const char* name : {"x.jww", "y.jww", "z.jww"}) f.window->AddMergeEntry(f.Path(name));
    f.Grid()->setFocus();
    f.Grid()->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 3), true);
    QTest::keyClick(f.Grid(), Qt::Key_Delete);
    QCOMPARE(f.Column(0), QStringList({f.Path("x.jww"), f.Path("z.jww")}));
  }

  void FullWidthCellsAreFoldedWhenCommitted_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("layer group") << 1 << QStringLiteral("Ｃ") << "C";
    QTest::newRow("layer, lower case") << 2 << QStringLiteral("ａ") << "a";
    QTest::newRow("colour with an ideographic space") << 3 << QStringLiteral("　１０１") << " 101";
    QTest::newRow("half-width stays") << 3 << "7"
                                      << "7";
    QTest::newRow("a file name keeps its letters")
        << 0 << QStringLiteral("図面Ａ.jww") << QStringLiteral("図面Ａ.jww");
  }
  void FullWidthCellsAreFoldedWhenCommitted() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    WindowFixture f;
    Activate(f);
    f.window->AddMergeEntry(f.Path("a.jww"));
    CloseStrayDialogs();
    f.Grid()->edit(f.Grid()->model()->index(0, column));
    auto* editor = f.Grid()->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor != nullptr);
    editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(f.Grid()->Cell(0, column), stored);
  }

  void DraggedFilesShowWhereTheyWouldLand() {
    WindowFixture f;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(f.Path("a.jww"))});
    const auto drag_over = [&](const QString& name) {
      QDragMoveEvent move(f.window->mapFromGlobal(f.CentreOf(name)), Qt::CopyAction, &mime,
                          Qt::LeftButton, {});
      move.ignore();
      f.window->DragMove(&move);
      return move.isAccepted();
    };
    f.ShowTab(2);
    auto* frame = f.Widget<DropFrame>("LabelB3");
    QVERIFY(drag_over("LabelB3"));
    QCOMPARE(frame->CurrentColor(), kHoverColor);
    QVERIFY(!drag_over("LabelC1"));  // nothing takes a drop there
    QCOMPARE(frame->CurrentColor(), kFrameColor);
    QVERIFY(drag_over("Edit3"));  // the top strip takes the folder
    f.ShowTab(0);
    QVERIFY(drag_over("LabelA4"));
    QCOMPARE(f.Widget<DropFrame>("LabelA4")->CurrentColor(), kHoverColor);
    QVERIFY(drag_over("SG1"));
    QCOMPARE(f.Widget<DropFrame>("LabelA4")->CurrentColor(), kFrameColor);

    // A dropped file that is not taken is named in the status line.
    f.window->HandleDrop({f.Path("missing.jww")}, f.CentreOf("SG1"));
    QVERIFY(f.window->StatusText().contains(QStringLiteral("見つかりません")));
    QVERIFY(f.window->StatusText().endsWith(f.Path("missing.jww")));
    f.ShowTab(2);
    f.window->HandleDrop({f.Touch("note.txt"), f.Path("b.jww"), f.Path("c.dwg")},
                         f.CentreOf("LabelB2"));
    QVERIFY(f.window->StatusText().contains(f.Path("note.txt")));
    QVERIFY(f.window->StatusText().contains(QStringLiteral("ほか1件")));
    QCOMPARE(f.Widget<QListWidget>("List2")->count(), 1);
  }

  void ButtonsBesideTheListFitTheirCaptions() {
    WindowFixture f;
    for (const char* name : {"Button7", "Button8", "Button9", "Button10", "Button11", "Button14",
                             "Button12", "Button19"}) {
      auto* button = f.Widget<QPushButton>(name);
      QVERIFY2(button->width() >= button->sizeHint().width(), name);
    }
  }
};

}  // namespace plandock::ui::test

QTEST_MAIN(plandock::ui::test::WindowFaultsTest)
#include "window_faults_test.moc"
