// The host's data browser: the record names where browsing starts; the view shows the browser
// (the model's request) and the record then names the user's choice.

#include "host/DataBrowser.h"

#include "host/standins/RaltFileLayout.h"
#include "platform/window/DataBrowser.h"

extern "C" {

INT BroFileOpen(HWND owner, RALTFILE* record, INT* /*options*/, LPCSTR title) {
    if (record == nullptr)
        return 0;
    try {
        pendrake::hostutil::RaltFileName start;
        pendrake::window::DataBrowserRequest request;
        request.owner = owner;
        request.title = title ? title : "";
        if (pendrake::hostutil::ReadRecord(*record, start)) {
            std::string path = pendrake::hostutil::JoinDataFilePath(start);
            // A record that names a folder and no file starts the browser in that folder;
            // the final backslash tells the view so ("C:\Data\", not the file "C:\Data").
            if (start.name.empty() && !path.empty() && path.back() != '\\' && path.back() != '/' &&
                path.back() != ':')
                path += '\\';
            request.startPath = path.c_str();
        }
        const std::optional<CString> chosen = pendrake::window::RequestDataBrowse(request);
        if (!chosen)
            return 0;
        const pendrake::hostutil::RaltFileName file =
            pendrake::hostutil::SplitDataFilePath(chosen->str());
        if (file.cut)
            return 0; // a choice the record cannot hold whole is no choice
        pendrake::hostutil::WriteRecord(*record, file);
        return 1;
    } catch (...) {
        return 0;
    }
}

} // extern "C"
