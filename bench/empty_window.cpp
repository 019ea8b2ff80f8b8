// An empty Qt window of the program's size: what start-up is compared with.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(553, 432);
    window.show();
    return app.exec();
}
