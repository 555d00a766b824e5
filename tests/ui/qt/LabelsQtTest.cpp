// Labels under the Qt view take the room their template gives them: the text drawn with the
// font the view uses fits each static's and check box's rectangle, so none is cut short.

#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/QtTestSupport.h"

#include "module/PendrakeResource.h"
#include "run/SampleExecuteDlg.h"
#include "run/SentrelEmailSetupDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <memory>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

// Every label, check box and radio button of the window whose text is wider than its widget.
std::vector<std::string> CutShort(const pendrake::qt::DialogWindow& window) {
    std::vector<std::string> cut;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        QString text;
        if (auto* label = dynamic_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* box = dynamic_cast<QCheckBox*>(widget))
            text = box->text();
        else if (auto* radio = dynamic_cast<QRadioButton*>(widget))
            text = radio->text();
        if (!text.isEmpty() && widget->isVisible() && widget->sizeHint().width() > widget->width())
            cut.push_back(text.toStdString() + " (" + std::to_string(widget->sizeHint().width()) +
                          " > " + std::to_string(widget->width()) + ")");
    }
    return cut;
}

TEST(LabelsQtTest, NoLabelIsCutShort) {
    TempPrefix prefix;
    CPendrakeResource scope;
    const std::unique_ptr<CDialog> dialogs[] = {std::make_unique<CSentrelEmailSetupDlg>(),
                                                std::make_unique<CSampleExecuteDlg>()};
    for (const auto& dialog : dialogs) {
        RunInQtView(*dialog, [](HWND, pendrake::qt::DialogWindow& window) {
            SCOPED_TRACE(window.windowTitle().toStdString());
            EXPECT_EQ(CutShort(window), std::vector<std::string>{});
        });
    }
}

} // namespace
} // namespace pendrake::test
