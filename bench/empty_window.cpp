// An empty Qt window of the program's size: what start-up is compared with. With --text it
// shows one line of text, which is what any window with text pays for its fonts on top.
//   pressark_empty_window [--text]
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(553, 432);
    if (argc == 2 && !std::strcmp(argv[1], "--text")) (new QLabel("Pressark", &window))->move(8, 8);
    window.show();
    return app.exec();
}
