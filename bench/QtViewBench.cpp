// Opening the start-run dialog to its first painted frame under the Qt view (offscreen)
// against opening it under the headless view (a scripted user who presses Escape at once):
// what the real widgets cost on top of the model, as a ratio (counter qt_over_headless).
//
// The goal is set against the fair peer: the same dialog written by hand in Qt, a QDialog with
// the same widgets at the same geometry, texts, checks, list items, font and painted banner,
// opened to its first painted frame and closed the same way. The Qt view may cost at most
// 1.5 times that, and 1,000 openings must leave no heap and no QObject behind.

#include "ui/headless/HeadlessView.h"
#include "ui/qt/LiveObjectCount.h"
#include "ui/qt/QtView.h"

#include "bench/GoalCounters.h"

#include "module/PendrakeResource.h"
#include "platform/fs/ScratchFolder.h"
#include "platform/module/AfxModule.h"
#include "platform/window/DialogView.h"
#include "platform/window/UserInput.h"
#include "run/SampleExecuteDlg.h"
#include "run/StartRunIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

CWinApp theBenchApp("PendrakeBench");

// The QApplication on the offscreen platform and a prefix of the benchmark's own.
struct BenchEnvironment {
    BenchEnvironment() {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        theBenchApp.InitInstance();
        prefix.emplace("pendrake-bench-qt");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    ~BenchEnvironment() { app.reset(); }
    int argc = 1;
    char name[16] = "bench_qtview";
    char* argv[2] = {name, nullptr};
    std::optional<pendrake::fs::ScratchPrefix> prefix;
    std::unique_ptr<QApplication> app;
};

BenchEnvironment& Environment() {
    static BenchEnvironment environment;
    return environment;
}

INT_PTR OpenStartRun() {
    CPendrakeResource scope;
    CSampleExecuteDlg dialog;
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 96;
    dialog.m_bAcquire = 1;
    dialog.m_strBannerText = "Sample list: C:\\Corvanta\\Data\\Plate 7.spl";
    return dialog.DoModal();
}

// One opening under the headless view: the dialog is built, initialised and left again.
double OpenHeadless(pendrake::headless::HeadlessView& view) {
    pendrake::headless::Script script;
    script.Dialog(std::move(
        pendrake::headless::DialogScript(pendrake::run::kSampleExecuteTemplate).Escape()));
    view.SetScript(std::move(script));
    const auto start = std::chrono::steady_clock::now();
    const INT_PTR result = OpenStartRun();
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(result);
    return std::chrono::duration<double>(end - start).count();
}

// One opening under the Qt view: the window painted its first frame, then Escape.
double OpenInQt(pendrake::qt::QtView& view) {
    view.SetShownHandler([](HWND dialog, pendrake::qt::DialogWindow&) {
        pendrake::window::input::PressEscape(dialog);
    });
    const auto start = std::chrono::steady_clock::now();
    const INT_PTR result = OpenStartRun();
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(result);
    return std::chrono::duration<double>(end - start).count();
}

void BM_OpenStartRun_Headless(benchmark::State& state) {
    Environment();
    pendrake::headless::HeadlessView view;
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    for (auto _ : state)
        state.SetIterationTime(OpenHeadless(view));
    pendrake::window::SetDialogView(previous);
}
BENCHMARK(BM_OpenStartRun_Headless)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenStartRun_QtFirstFrame(benchmark::State& state) {
    Environment();
    pendrake::qt::QtView view;
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    for (auto _ : state)
        state.SetIterationTime(OpenInQt(view));
    pendrake::window::SetDialogView(previous);
}
BENCHMARK(BM_OpenStartRun_QtFirstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Both, alternately, so that the ratio compares openings made under the same conditions.
void BM_OpenStartRun_QtOverHeadless(benchmark::State& state) {
    Environment();
    pendrake::headless::HeadlessView headless;
    pendrake::qt::QtView qt;
    double headlessSeconds = 0;
    double qtSeconds = 0;
    for (auto _ : state) {
        pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&headless);
        headlessSeconds += OpenHeadless(headless);
        pendrake::window::SetDialogView(&qt);
        qtSeconds += OpenInQt(qt);
        pendrake::window::SetDialogView(previous);
    }
    state.counters["qt_over_headless"] = headlessSeconds > 0 ? qtSeconds / headlessSeconds : 0;
}
BENCHMARK(BM_OpenStartRun_QtOverHeadless)->Unit(benchmark::kMicrosecond);

// ---- The same dialog written by hand -------------------------------------------------------

// What a Qt developer writing the start-run dialog by hand puts in it: taken once from the
// Qt view's window, so that both show the same widgets at the same places.
struct Blueprint {
    enum class Kind { Push, Check, Radio, Group, Line, Label, List, Plain };
    struct Item {
        Kind kind = Kind::Plain;
        QRect rect;
        QString text;
        bool checked = false;
        bool isDefault = false;
        bool enabled = true;
        bool visible = true;
        std::vector<std::pair<QString, bool>> rows; // list items and their checks
    };
    QString title;
    QSize size;
    QFont font;
    QString styleSheet;
    QImage background;
    std::vector<Item> items;
};

Blueprint::Item Describe(QWidget& widget) {
    Blueprint::Item item;
    item.rect = widget.geometry();
    item.enabled = widget.isEnabled();
    item.visible = widget.isVisibleTo(widget.parentWidget());
    if (auto* push = qobject_cast<QPushButton*>(&widget)) {
        item.kind = Blueprint::Kind::Push;
        item.text = push->text();
        item.isDefault = push->isDefault();
    } else if (auto* check = qobject_cast<QCheckBox*>(&widget)) {
        item.kind = Blueprint::Kind::Check;
        item.text = check->text();
        item.checked = check->isChecked();
    } else if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
        item.kind = Blueprint::Kind::Radio;
        item.text = radio->text();
        item.checked = radio->isChecked();
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        item.kind = Blueprint::Kind::Group;
        item.text = group->title();
    } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        item.kind = Blueprint::Kind::Line;
        item.text = line->text();
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        item.kind = Blueprint::Kind::Label;
        item.text = label->text();
    } else if (auto* list = qobject_cast<QListWidget*>(&widget)) {
        item.kind = Blueprint::Kind::List;
        for (int i = 0; i < list->count(); ++i)
            item.rows.emplace_back(list->item(i)->text(),
                                   list->item(i)->checkState() == Qt::Checked);
    }
    return item;
}

const Blueprint& StartRunBlueprint() {
    static const Blueprint blueprint = [] {
        Environment();
        Blueprint taken;
        pendrake::qt::QtView view;
        pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
        view.SetShownHandler([&](HWND dialog, pendrake::qt::DialogWindow& window) {
            taken.title = window.windowTitle();
            taken.size = window.size();
            taken.styleSheet = window.styleSheet();
            taken.background = window.Background();
            for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
                 child = ::GetWindow(child, GW_HWNDNEXT)) {
                if (QWidget* widget = window.WidgetFor(child)) {
                    taken.font = widget->font();
                    taken.items.push_back(Describe(*widget));
                }
            }
            pendrake::window::input::PressEscape(dialog);
        });
        OpenStartRun();
        pendrake::window::SetDialogView(previous);
        return taken;
    }();
    return blueprint;
}

class HandWrittenDialog : public QDialog {
public:
    HandWrittenDialog(const Blueprint& blueprint, QEventLoop& loop)
        : m_background(blueprint.background), m_loop(loop) {
        setWindowTitle(blueprint.title);
        setFixedSize(blueprint.size);
        setFont(blueprint.font);
        setStyleSheet(blueprint.styleSheet);
        for (const Blueprint::Item& item : blueprint.items) {
            QWidget* widget = Make(item);
            widget->setGeometry(item.rect);
            widget->setEnabled(item.enabled);
            widget->setVisible(item.visible);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_background);
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] { m_loop.quit(); });
        }
    }

private:
    QWidget* Make(const Blueprint::Item& item) {
        switch (item.kind) {
        case Blueprint::Kind::Push: {
            auto* button = new QPushButton(item.text, this);
            button->setAutoDefault(false);
            button->setDefault(item.isDefault);
            return button;
        }
        case Blueprint::Kind::Check: {
            auto* box = new QCheckBox(item.text, this);
            box->setChecked(item.checked);
            return box;
        }
        case Blueprint::Kind::Radio: {
            auto* radio = new QRadioButton(item.text, this);
            radio->setChecked(item.checked);
            return radio;
        }
        case Blueprint::Kind::Group:
            return new QGroupBox(item.text, this);
        case Blueprint::Kind::Line:
            return new QLineEdit(item.text, this);
        case Blueprint::Kind::Label: {
            auto* label = new QLabel(item.text, this);
            label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            label->setWordWrap(true);
            return label;
        }
        case Blueprint::Kind::List: {
            auto* list = new QListWidget(this);
            list->setSelectionMode(QAbstractItemView::NoSelection);
            for (const auto& [text, checked] : item.rows) {
                auto* row = new QListWidgetItem(text, list);
                row->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            }
            return list;
        }
        case Blueprint::Kind::Plain:
            break;
        }
        return new QWidget(this);
    }

    QImage m_background;
    QEventLoop& m_loop;
    bool m_painted = false;
};

// The hand-written dialog shown modally to its first painted frame, then closed.
void OpenHandWritten(const Blueprint& blueprint) {
    QEventLoop loop;
    auto dialog = std::make_unique<HandWrittenDialog>(blueprint, loop);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    loop.exec(QEventLoop::DialogExec);
    dialog->hide();
}

void BM_HandWrittenFirstFrame(benchmark::State& state) {
    const Blueprint& blueprint = StartRunBlueprint();
    for (auto _ : state)
        OpenHandWritten(blueprint);
}
BENCHMARK(BM_HandWrittenFirstFrame)->Unit(benchmark::kMicrosecond);

// The Qt view against the hand-written dialog, alternately.
void BM_Ratio_QtViewOverHandWritten(benchmark::State& state) {
    const Blueprint& blueprint = StartRunBlueprint();
    pendrake::qt::QtView qt;
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&qt);
    bench::RatioTimer timer;
    for (auto _ : state) {
        timer.Ours([&] { OpenInQt(qt); });
        timer.Peer([&] { OpenHandWritten(blueprint); });
    }
    pendrake::window::SetDialogView(previous);
    timer.Report(state, 1.5);
}
BENCHMARK(BM_Ratio_QtViewOverHandWritten)->Unit(benchmark::kMicrosecond);

// Threads of the process: Qt starts and retires the workers of its thread pools on demand
// (the raster engine draws large images with them), each with objects and heap of its own.
int ThreadCount() {
    std::error_code error;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

// 1,000 openings leave the heap in use and the number of QObjects as they were. Qt fills
// caches of its own (glyphs, style rules, a few timers) during the first few thousand
// openings of any dialog, a hand-written one too: the warm-up runs batches of 500 until one
// leaves both figures unchanged (or gives up after 20,000 openings), then 1,000 openings are
// counted, three times. A stretch during which Qt started or retired a worker thread measures Qt's
// thread pool, not the openings, and is run again (up to five times; counter retried).
void BM_Goal_QtViewOpenCloseGrowth(benchmark::State& state) {
    Environment();
    pendrake::qt::QtView qt;
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&qt);
    pendrake::qt::LiveObjectCount objects;
    if (!objects.Active())
        state.SkipWithError("QObjects cannot be counted in this Qt");
    struct Figures {
        double heap;
        std::int64_t objects;
        int threads;
    };
    const auto now = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Figures{static_cast<double>(mallinfo2().uordblks), objects.Balance(), ThreadCount()};
    };
    const auto openings = [&](int count) {
        for (int i = 0; i < count; ++i)
            OpenInQt(qt);
    };
    for (auto _ : state) {
        int warmUp = 0;
        for (; warmUp < 20000; warmUp += 500) {
            const Figures before = now();
            openings(500);
            const Figures after = now();
            if (after.heap == before.heap && after.objects == before.objects &&
                after.threads == before.threads)
                break;
        }
        // Three stretches of 1,000: growth that comes with the openings shows in each, a step
        // of Qt's own (a cache growing a table once) in one or two; the smallest counts.
        double heapGrowth = 0;
        std::int64_t objectGrowth = 0;
        int retried = 0;
        for (int stretch = 0; stretch < 3; ++stretch) {
            Figures before{};
            Figures after{};
            for (int attempt = 0;; ++attempt) {
                before = now();
                openings(1000);
                after = now();
                if (after.threads == before.threads || attempt == 5)
                    break;
                ++retried;
            }
            const double heap = after.heap - before.heap;
            const std::int64_t count = after.objects - before.objects;
            heapGrowth = stretch == 0 ? heap : std::min(heapGrowth, heap);
            objectGrowth = stretch == 0 ? count : std::min(objectGrowth, count);
        }
        bench::ReportGoal(state, "heap_growth_bytes", heapGrowth, 0);
        bench::ReportGoal(state, "qobject_growth", static_cast<double>(objectGrowth), 0);
        state.counters["warm_up_openings"] = warmUp + 500;
        state.counters["retried"] = retried;
    }
    pendrake::window::SetDialogView(previous);
}
BENCHMARK(BM_Goal_QtViewOpenCloseGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
