/*
 * Keeps the most recently constructed main frame as the run's instance, cleared when that same
 * frame is destroyed.
 */
#include "MainFrame.h"

namespace qiro {

namespace {
MainFrame* theMainFrame = nullptr;
}

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent)
{
    theMainFrame = this;
}

MainFrame::~MainFrame()
{
    if (theMainFrame == this) theMainFrame = nullptr;
}

MainFrame* MainFrame::instance()
{
    return theMainFrame;
}

} // namespace qiro
