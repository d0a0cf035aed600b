#include "Caratteri.h"
#include "Catene.h"
#include "FQRV.h"
#include "FrmMsgBoxMod.h"
#include "MDQRV.h"
#include "StileZelmora.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace {

// The parser's own words (usage line, headings, errors) in Italian, without a translation
// catalogue to install beside the program.
class ParoleDelParser final : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char* contesto, const char* testo, const char*, int) const override {
        if (qstrcmp(contesto, "QCommandLineParser") != 0) return {};
        static const QHash<QByteArray, QString> parole = {
            {"Usage: %1", QStringLiteral("Uso: %1")},
            {"[options]", QStringLiteral("[opzioni]")},
            {"Options:", QStringLiteral("Opzioni:")},
            {"Arguments:", QStringLiteral("Argomenti:")},
            {"Unknown option '%1'.", QStringLiteral("Opzione sconosciuta: %1.")},
            {"Unknown options: %1.", QStringLiteral("Opzioni sconosciute: %1.")},
            {"Missing value after '%1'.", QStringLiteral("Manca il valore dopo %1.")},
            {"Unexpected value after '%1'.", QStringLiteral("Valore non previsto dopo %1.")},
        };
        return parole.value(QByteArray(testo));
    }
};

struct RigaDiComando {
    enum Esito { Avvia, Aiuto, Versione, Errore } esito = Avvia;
    QString testo;    // help or error text
    QString cartella; // --cartella, empty when not given
};

// Read before any window exists, so that --help, --version and a wrong option answer
// on a terminal without a display.
RigaDiComando LeggiRigaDiComando(const QStringList& argomenti) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zelmora: assemblee condominiali e verbali."));
    // Qt's own options (-platform xcb, -style fusion, ...) are single-dash words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption aiuto({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Mostra questo aiuto ed esce."));
    const QCommandLineOption versione({QStringLiteral("v"), QStringLiteral("version")},
                                      QStringLiteral("Mostra la versione ed esce."));
    const QCommandLineOption cartella(
        QStringLiteral("cartella"),
        QStringLiteral("Cartella dei dati (predefinita: ZELMORA_DIR o la cartella dati "
                       "dell'utente)."),
        QStringLiteral("DIR"));
    parser.addOption(aiuto);
    parser.addOption(versione);
    parser.addOption(cartella);
    // Accepted and left to QApplication, which takes them out of the arguments.
    for (const char* nome :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name",
          "visual", "style", "stylesheet"}) {
        QCommandLineOption qt(QString::fromLatin1(nome), QString(), QStringLiteral("valore"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    for (const char* nome : {"reverse", "testability", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption qt(QString::fromLatin1(nome));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }

    RigaDiComando riga;
    if (!parser.parse(argomenti)) {
        riga.esito = RigaDiComando::Errore;
        riga.testo = parser.errorText();
    } else if (parser.isSet(aiuto)) {
        riga.esito = RigaDiComando::Aiuto;
        riga.testo = parser.helpText();
    } else if (parser.isSet(versione)) {
        riga.esito = RigaDiComando::Versione;
    } else if (!parser.positionalArguments().isEmpty()) {
        riga.esito = RigaDiComando::Errore;
        riga.testo = QStringLiteral("Argomento non previsto: %1.")
                         .arg(parser.positionalArguments().constFirst());
    } else if (parser.isSet(cartella)) {
        riga.cartella = parser.value(cartella);
    }
    return riga;
}

} // namespace

int main(int argc, char* argv[]) {
    RigaDiComando riga;
    {
        QCoreApplication senzaFinestre(argc, argv);
        ParoleDelParser parole;
        QCoreApplication::installTranslator(&parole);
        riga = LeggiRigaDiComando(QCoreApplication::arguments());
    }
    switch (riga.esito) {
    case RigaDiComando::Aiuto:
        std::fputs(qPrintable(riga.testo), stdout);
        return 0;
    case RigaDiComando::Versione:
        std::printf("Zelmora %s\n", ZELMORA_VERSIONE);
        return 0;
    case RigaDiComando::Errore:
        std::fprintf(stderr, "zelmora: %s\nProvare 'zelmora --help'.\n", qPrintable(riga.testo));
        return 2;
    case RigaDiComando::Avvia:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelmora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelmora"));
    QApplication::setApplicationVersion(QStringLiteral(ZELMORA_VERSIONE));

    ImpostaSostituzioniCaratteri();
    QApplication::setStyle(new StileZelmora);

    MessaggiConFinestra messaggi;
    OrologioDiSistema orologio;
    Globali g(messaggi, orologio);
    g.ImpostaPercorsi(!riga.cartella.isEmpty() ? riga.cartella : CartellaProgrammaDaArgomenti({}));

    FQRV* finestra = nullptr;
    FQRV principale(g, CateneDelProgramma(g, finestra));
    finestra = &principale;
    principale.show();
    principale.Carica(QLocale::system());
    // The start-up benchmark times the program up to its main window and stops it there.
    if (qEnvironmentVariableIsSet("ZELMORA_ESCI_DOPO_AVVIO")) {
        QApplication::processEvents();
        return 0;
    }
    return QApplication::exec();
}
