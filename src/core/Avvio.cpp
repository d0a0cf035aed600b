#include "Avvio.h"

#include "AccessoFile.h"
#include "MDQRV.h"
#include "MSQRV.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

QString SeparatoreDecimaleDi(const QLocale& locale) {
    const QString mezzo = locale.toString(0.5);
    return mezzo.size() >= 2 ? mezzo.mid(1, 1) : QStringLiteral(".");
}

bool CreaCartella(Globali& g, const QString& cartella, bool conGenitori) {
    if (QFileInfo(cartella).isDir()) return true;
    if (conGenitori) {
        const QString genitore = QFileInfo(cartella).absolutePath();
        if (genitore != cartella && !CreaCartella(g, genitore, true)) return false;
    }
    if (::mkdir(QFile::encodeName(cartella).constData(), 0755) == 0 || errno == EEXIST) return true;
    MostraErroreFile(g, TestoErroreGenerico(NumeroErrore(errno, cartella)));
    return false;
}

void ScriviEsempio(Globali& g) {
    static const char* const righe[] = {"Condominio 'ESEMPIO'", "Via degli esempi 3",
                                        "90124 ESEMPIONIA (ES)"};
    static const struct {
        const char* nome;
        const char* millesimi;
    } proprietari[] = {
        {"Bianchi Sofonisba/Neri Ugo", "50,2000"},
        {"Blu Celeste", "93,4440"},
        {"Caio Antonina", "48,5670"},
        {"Caio Giuseppe / Sempronio Antonina", "50,3000"},
        {"Neri Piero", "143,5000"},
        {"Rossi Giuseppina/Bianchi Onofrio", "150,1360"},
        {"Sempronio Guido", "123,9640"},
        {"Tizio Giuseppe", "23,6789"},
        {"Verdi Giangiacomo", "150,8980"},
        {"Viola Giacinto", "165,3121"},
    };
    g.RigheCondominio.Svuota();
    for (const char* r : righe) {
        RigaDescrizione riga;
        riga.Testo = QString::fromUtf8(r);
        riga.FineRiga = QStringLiteral("\r\n");
        g.RigheCondominio.Aggiungi(riga);
    }
    g.Proprietari.Svuota();
    for (const auto& p : proprietari) {
        Proprietario pr;
        pr.Nome = QString::fromUtf8(p.nome);
        pr.Separatore = QStringLiteral(";");
        // Always with a comma, whatever the system's separator.
        pr.Millesimi = QString::fromUtf8(p.millesimi);
        pr.FineRiga = QStringLiteral("\r\n");
        g.Proprietari.Aggiungi(pr);
    }
    const QString nome = QLatin1String(NomiFissi::NomeEsempio);
    LeggiScriviProprietari(g, ModoScrivi, g.CartellaProprietari + QLatin1Char('/') + nome);
    LeggiScriviRigheCondominio(g, ModoScrivi, g.CartellaCondominii + QLatin1Char('/') + nome);
}

bool PreparaAvvio(Globali& g, const QLocale& locale) {
    g.SeparatoreDecimale = SeparatoreDecimaleDi(locale);
    CreaCartella(g, g.PercorsoProgramma, true);
    for (const QString& c : {g.CartellaDati, g.CartellaProprietari, g.CartellaCondominii})
        CreaCartella(g, c);
    ScriviEsempio(g);
    const bool inCorsoEsisteva = QFileInfo(g.CartellaInCorso).isDir();
    for (const QString& c :
         {g.CartellaVerbali, g.CartellaAssemblee, g.CartellaDatiAssemblee, g.CartellaInCorso})
        CreaCartella(g, c);
    g.RipresaInCorso = StatoRipresa::Nessuna;
    if (inCorsoEsisteva) g.MantieniVerbale = VerbalePrecedente::Sostituisci;
    return inCorsoEsisteva;
}

bool CartellaSenzaFile(const QString& cartella) {
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}
