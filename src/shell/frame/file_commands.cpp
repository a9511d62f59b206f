/*
 * Routes the file commands to the document, the application or the frame, which do the work.
 */
#include "shell/frame/file_commands.h"

#include "document/kest_doc.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"

namespace kest {

CFileCommands::CFileCommands(CMainFrame& frame) : CFrameFeature(frame) {
    CommandTable& commands = Commands();
    commands[kIdFileNew].Run([this] { Doc().OnNewDocument(); });
    // Closing starts a new document, just as New does, so the frame is not left without one.
    commands[kIdFileClose].Run([this] { Doc().OnNewDocument(); });
    commands[kIdFileOpen].Run([this] { App().OnFileOpen(); });
    commands[kIdFileSave].Run([this] { Doc().OnFileSave(); });
    commands[kIdFileSaveAs].Run([this] { Doc().OnFileSaveAs(); });
    commands[kIdMergeKso].Run([this] { Doc().OnMergeKso(); });
    commands[kIdMergeKsg].Run([this] { Doc().OnMergeKsg(); });
    commands[kIdRemoveDuplicates].Run([this] { Doc().OnRemoveDuplicates(); });
    // Closing the window sends it a close event, which can still be refused.
    commands[kIdAppExit].Run([this] { m_frame.close(); });
}

}  // namespace kest
