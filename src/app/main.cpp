/*
 * Program entry. The command line is read under a windowless application object, so help, version,
 * errors, import and export all work without a display. Import and export lock the data folder,
 * run, print their result and exit with the code they return. Help and version exit with 0, and a
 * command-line error exits with 2. Otherwise the program builds the full application, its style
 * and the shared services, and locks the data folder until it ends. It then shows the main window
 * before any start-up work and hands control to the event loop. An environment variable can stop
 * the program at one of two points during start-up.
 */
#include "Avvio.h"
#include "Caratteri.h"
#include "Catene.h"
#include "FQRV.h"
#include "FrmMsgBoxMod.h"
#include "Globali.h"
#include "RigaDiComandoProprietari.h"
#include "Scrivania.h"
#include "Sistema.h"
#include "StileZelmora.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QTranslator>

namespace {

// The parser's own words (usage line, headings, errors) in Italian, without a translation
// catalogue to install beside the program.
class ParoleDelParser final : public QTranslator {
  public:
    // Reporting itself as non-empty keeps the translator in use even though it has no catalogue
    // behind it.
    bool isEmpty() const override { return false; }
    QString translate(const char* contesto, const char* testo, const char*, int) const override {
        // Any other context gets an empty string, which Qt takes as "no translation here", leaving
        // the source text in place.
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
        // Text not in the table yields an empty string, so that message stays in English.
        return parole.value(QByteArray(testo));
    }
};

struct RigaDiComando {
    // Avvia is the default: a command line with no import or export options, or with only
    // --cartella, starts the windows.
    enum Esito { Avvia, Aiuto, Versione, Errore, Importa, Esporta } esito = Avvia;
    QString testo;    // help or error text
    QString cartella; // --cartella, empty when not given
    // --importa FILE --condominio NOME [--foglio N], --esporta NOME --file FILE
    QString file, condominio;
    int foglio = 0; // 0: the file's first visible sheet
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
    const QCommandLineOption importa(
        QStringLiteral("importa"),
        QStringLiteral("Importa i proprietari da un foglio .csv, .txt, .tsv, .xlsx o .ods nel "
                       "condominio di --condominio, senza finestre (uscita 3: righe scartate)."),
        QStringLiteral("FILE"));
    const QCommandLineOption condominio(
        QStringLiteral("condominio"),
        QStringLiteral("Il condominio in cui importare (creato se non c'è)."),
        QStringLiteral("NOME"));
    const QCommandLineOption foglio(
        QStringLiteral("foglio"),
        QStringLiteral("Il foglio da importare (predefinito: il primo visibile)."),
        QStringLiteral("N"));
    const QCommandLineOption esporta(
        QStringLiteral("esporta"),
        QStringLiteral("Esporta i proprietari del condominio NOME nel file di --file."),
        QStringLiteral("NOME"));
    const QCommandLineOption file(
        QStringLiteral("file"),
        QStringLiteral("Il file da scrivere: .csv, .xlsx o .ods secondo l'estensione."),
        QStringLiteral("FILE"));
    parser.addOption(aiuto);
    parser.addOption(versione);
    parser.addOption(cartella);
    for (const QCommandLineOption* o : {&importa, &condominio, &foglio, &esporta, &file})
        parser.addOption(*o);
    // Accepted and left to QApplication, which takes them out of the arguments.
    for (const char* nome :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name",
          "visual", "style", "stylesheet"}) {
        // These Qt options take a value; they are declared so the parser does not reject them as
        // unknown.
        QCommandLineOption qt(QString::fromLatin1(nome), QString(), QStringLiteral("valore"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    // These Qt options are flags without a value.
    for (const char* nome : {"reverse", "testability", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption qt(QString::fromLatin1(nome));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }

    RigaDiComando riga;
    // The order decides what wins: a parse error first, then --help over --version, then any stray
    // argument.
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
        // Only the first stray argument is named, however many there are.
        riga.testo = QStringLiteral("Argomento non previsto: %1.")
                         .arg(parser.positionalArguments().constFirst());
    } else {
        riga.cartella = parser.value(cartella);
        auto errore = [&riga](const QString& testo) {
            riga.esito = RigaDiComando::Errore;
            riga.testo = testo;
        };
        // ok stays true when --foglio is absent, so the number check below only fires for a given
        // --foglio.
        bool ok = true;
        if (parser.isSet(foglio)) riga.foglio = parser.value(foglio).toInt(&ok);
        // The first matching rule is the only error reported. For example, "--foglio abc" without
        // --importa fails the number check before it fails the "only with --importa" check.
        if (parser.isSet(importa) && parser.isSet(esporta))
            errore(QStringLiteral("--importa e --esporta non vanno insieme."));
        else if (parser.isSet(importa) && !parser.isSet(condominio))
            errore(QStringLiteral("--importa vuole anche --condominio NOME."));
        else if (parser.isSet(esporta) && !parser.isSet(file))
            errore(QStringLiteral("--esporta vuole anche --file FILE."));
        else if (parser.isSet(foglio) && (!ok || riga.foglio < 1))
            errore(QStringLiteral("--foglio vuole un numero da 1 in su."));
        else if ((parser.isSet(condominio) || parser.isSet(foglio)) && !parser.isSet(importa))
            errore(QStringLiteral("--condominio e --foglio valgono solo con --importa."));
        else if (parser.isSet(file) && !parser.isSet(esporta))
            errore(QStringLiteral("--file vale solo con --esporta."));
        else if (parser.isSet(importa)) {
            riga.esito = RigaDiComando::Importa;
            riga.file = parser.value(importa);
            riga.condominio = parser.value(condominio);
        } else if (parser.isSet(esporta)) {
            riga.esito = RigaDiComando::Esporta;
            riga.file = parser.value(file);
            riga.condominio = parser.value(esporta);
        }
    }
    return riga;
}

} // namespace

int main(int argc, char* argv[]) {
    RigaDiComando riga;
    {
        // The windowless application lives only in this scope, so it is destroyed before the full
        // QApplication is created below, since Qt allows one application object at a time.
        QCoreApplication senzaFinestre(argc, argv);
        ParoleDelParser parole;
        // Installed before parsing, so the help and error texts the parser builds are already in
        // Italian.
        QCoreApplication::installTranslator(&parole);
        riga = LeggiRigaDiComando(QCoreApplication::arguments());
        // The import and the export need no display: they run here and end the program.
        if (riga.esito == RigaDiComando::Importa || riga.esito == RigaDiComando::Esporta) {
            // --cartella wins; otherwise the default folder is worked out as it is for the
            // windowed start.
            const QString dati =
                !riga.cartella.isEmpty() ? riga.cartella : CartellaProgrammaDaArgomenti({});
            // Not while a program works on the folder.
            QString rifiuto;
            const std::unique_ptr<BloccoCartella> blocco = BloccaCartellaDati(dati, &rifiuto);
            // The refusal is printed on one line, with its CRLF pairs turned into spaces, and the
            // program exits with 1.
            if (!blocco) {
                Sistema::ScriviConsole(
                    true, QStringLiteral("zelmora: ") +
                              rifiuto.replace(QStringLiteral("\r\n"), QStringLiteral(" ")) +
                              QLatin1Char('\n'));
                return 1;
            }
            const EsitoComando e =
                riga.esito == RigaDiComando::Importa
                    ? ImportaDaRigaDiComando(dati, QLocale::system(), riga.file, riga.condominio,
                                             riga.foglio)
                    : EsportaDaRigaDiComando(dati, QLocale::system(), riga.condominio, riga.file);
            // The command's output goes to standard output and its error to standard error; the
            // exit code is the command's own, for example 3 when rows were discarded.
            Sistema::ScriviConsole(false, e.uscita);
            if (!e.errore.isEmpty())
                Sistema::ScriviConsole(true,
                                       QStringLiteral("zelmora: ") + e.errore + QLatin1Char('\n'));
            return e.codice;
        }
    }
    // Only help, version and errors are handled here; import and export have already returned
    // inside the block above.
    switch (riga.esito) {
    case RigaDiComando::Aiuto:
        Sistema::ScriviConsole(false, riga.testo);
        return 0;
    case RigaDiComando::Versione:
        Sistema::ScriviConsole(false, QStringLiteral("Zelmora " ZELMORA_VERSIONE "\n"));
        return 0;
    case RigaDiComando::Errore:
        Sistema::ScriviConsole(true, QStringLiteral("zelmora: ") + riga.testo +
                                         QStringLiteral("\nProvare 'zelmora --help'.\n"));
        // Command-line errors exit with 2, apart from the folder lock's 1 and the commands' own
        // codes.
        return 2;
    case RigaDiComando::Avvia:
    case RigaDiComando::Importa:
    case RigaDiComando::Esporta:
        break;
    }

    // Built from the same argc and argv, so the Qt options the parser accepted without acting on
    // them take effect here.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelmora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelmora"));
    QApplication::setApplicationVersion(QStringLiteral(ZELMORA_VERSIONE));

    InstallaTraduzioniQt();
    ImpostaSostituzioniCaratteri();
    // Set before any widget exists, so every window is created with this style.
    QApplication::setStyle(new StileZelmora);

    MessaggiConFinestra messaggi;
    OrologioDiSistema orologio;
    Globali g(messaggi, orologio);
    // The same folder choice as for import and export: --cartella if given, otherwise the default.
    g.ImpostaPercorsi(!riga.cartella.isEmpty() ? riga.cartella : CartellaProgrammaDaArgomenti({}));
    // Held until the program ends: a second program on the folder would offer to resume
    // the same meeting and write the same files.
    QString testo;
    // Held in a unique pointer that lives until main returns, so the lock covers the whole
    // session, event loop included.
    const std::unique_ptr<BloccoCartella> blocco =
        BloccaCartellaDati(g.PercorsoProgramma, &testo, g.disco);
    if (!blocco) {
        // A copy is flattened for the console, so the message box below still shows the text with
        // its line breaks.
        Sistema::ScriviConsole(
            true, QStringLiteral("zelmora: ") +
                      QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) +
                      QLatin1Char('\n'));
        // With windows now available, the refusal is also shown to the user, not only printed.
        g.MostraMessaggio(testo, StileMsg::Esclamazione, QString());
        return 1;
    }

    // The chains capture g by reference, so g must outlive the window; both live until main
    // returns.
    FQRV principale(g, CateneDelProgramma(g));
    principale.show();
    // The main window needs nothing of the data folder to show itself: it is painted first,
    // and the folders, the example condominium (written durably) and the search for a meeting
    // to resume come right after, under the user's eyes.
    QApplication::processEvents();
    // The start-up benchmark stops the program once its main window is up ("finestra"), or
    // once the start-up work is done too (any other value).
    const QByteArray esciDopoAvvio = qgetenv("ZELMORA_ESCI_DOPO_AVVIO");
    // Returns after the first paint and before Carica, so the folders, the example condominium and
    // the resumption scan are not run.
    if (esciDopoAvvio == "finestra") return 0;
    principale.Carica(QLocale::system());
    // Any other non-empty value lets the events queued by Carica run once, then exits without
    // entering the event loop.
    if (!esciDopoAvvio.isEmpty()) {
        QApplication::processEvents();
        return 0;
    }
    return QApplication::exec();
}
