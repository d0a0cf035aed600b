// A bare Qt dialog started and shown the way the program starts: the yardstick of the
// start-up benchmark.
#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QDialog finestra;
    finestra.resize(672, 387);
    finestra.show();
    QApplication::processEvents();
    return 0;
}
