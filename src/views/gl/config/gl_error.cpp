/*
 * Turns an error number into the text shown to the user. The number is an index into one table,
 * whose rows pair a problem with the advice that follows it, and the lookup joins the two behind
 * two line breaks. A number outside the table gets a fallback text instead of a row.
 */
#include "views/gl/config/gl_error.h"

#include <iterator>

namespace kest {
namespace {

constexpr char kReboot[] = "Windows Resources may be low.  Please reboot.";
constexpr char kNewDriver[] =
    "Sorry, OpenGL may not be supported using the current Video Driver.\n\nPlease download and "
    "install the latest Video Driver\nfrom your Video Card Manufacturer, and try again.";
constexpr char kTrueColor[] = "Please upgrade your video card hardware to true color and 3D.";

// The rows must stand in the order of GLError, since nothing but the position links them.
// kChooseFormat, for instance, is 5 and so picks the ChoosePixelFormat row, the sixth.
constexpr struct {
    const char* problem;
    const char* advice;
} kMessages[] = {
    {"Success.  PASS.", ""},
    {"Sorry, KEST 3D is not supported on your older Palette mode video card.  \n",
     "Please upgrade your video card.  No 3D views."},
    {"Internal Error.  Invalid Picture Control.  \n", kReboot},
    {"Windows Error. Can not get a Windows Device Context for OpenGL.  \n", kReboot},
    {"OpenGLDriver Error. Can not create a Rendering Context for OpenGL.  \n", kReboot},
    {"OpenGLDriver Error. Can not ChoosePixelFormat.  \n", kNewDriver},
    {"OpenGLDriver Error. Can not SetPixelFormat.  \n", kNewDriver},
    {"Windows Error. Animation timer failed to start.  \n", kReboot},
    {"OpenGLDriver Error. No OpenGL Driver found.  \n",
     "Contact your video card manufacturer, and download or obtain the latest video drivers."},
    {"OpenGLDriver Error. RGB mode not found.  \n", kTrueColor},
    {"OpenGLDriver Error. No double buffering. \n", kTrueColor},
    {"OpenGLDriver Error. Insufficient depth bits.  \n", kTrueColor},
    {"OpenGLDriver Error. Too little texture memory. \n",
     "Please upgrade your video card hardware with more video memory."},
};

}  // namespace

std::string GetGLErrorText(GLError error, std::string_view variableName) {
    const auto index = static_cast<size_t>(error);
    // A negative number becomes a huge size_t, so this one comparison catches both ends of the
    // range.
    if (index >= std::size(kMessages))
        return "\n\nUNKNOWN ERROR.  [Out-of-Range] " + std::string(variableName);
    return std::string("\n\n") + kMessages[index].problem + kMessages[index].advice;
}

}  // namespace kest
