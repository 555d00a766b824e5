#pragma once

// Runs one dialog under a script with the headless view and hands back the record.

#include "ui/headless/HeadlessView.h"

namespace pendrake::test {

template <typename Dialog>
pendrake::headless::Record RunScripted(Dialog& dialog, pendrake::headless::DialogScript script,
                                       INT_PTR& result) {
    pendrake::headless::HeadlessView view(pendrake::headless::Script().Dialog(std::move(script)));
    pendrake::window::SetDialogView(&view);
    result = dialog.DoModal();
    view.Finish();
    pendrake::window::SetDialogView(nullptr);
    return view.GetRecord();
}

} // namespace pendrake::test
