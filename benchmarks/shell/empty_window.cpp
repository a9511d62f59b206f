// The least that any Qt program with a main window needs to start.

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QMainWindow window;
    window.setGeometry(window.screen()->availableGeometry());
    window.show();
    return QApplication::exec();
}
