/*
 * Names, parses and locates a meeting's files, and loads, writes and prepares the current meeting
 * from them. A meeting is identified by its file name: AnalizzaNomeAssemblea splits the name by
 * fixed character positions, NomeAssembleaCorrente rebuilds it from AssembleaCorrente, and the
 * Percorso functions join it to the agenda and data folders. ImpostaAssembleaInCorso reads
 * inCorso.NomeVerbale, so that name has to be set before it is called. PreparaGestione then
 * decides from the resume signal and the minutes file whether earlier minutes are kept.
 */
#include "Assemblee.h"

#include "Avvio.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"

#include <QFileInfo>

namespace {

// Two digits at `pos`, within [minimo, massimo].
bool DueCifre(const QString& s, int pos, int minimo, int massimo) {
    const QChar a = s.at(pos), b = s.at(pos + 1);
    // QChar::isDigit also accepts digits of other scripts. Comparing against '9' keeps only ASCII
    // '0' to '9', so the arithmetic below stays in the range 0 to 99.
    if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9') return false;
    const int v = (a.unicode() - '0') * 10 + (b.unicode() - '0');
    return v >= minimo && v <= massimo;
}

bool QuattroCifre(const QString& s, int pos) {
    for (int i = pos; i < pos + 4; ++i)
        if (s.at(i) < QLatin1Char('0') || s.at(i) > QLatin1Char('9')) return false;
    return true;
}

} // namespace

QString PercorsoAgenda(const Percorsi& g, const QString& nome) {
    return g.CartellaAssemblee + QLatin1Char('/') + nome;
}

QString PercorsoDati(const Percorsi& g, const QString& nome) {
    return g.CartellaDatiAssemblee + QLatin1Char('/') + nome +
           QLatin1String(NomiFissi::SuffissoDatiAssemblea);
}

QString PercorsoMaggioranze(const Percorsi& g, const QString& nome) {
    return g.CartellaDatiAssemblee + QLatin1Char('/') + nome + QStringLiteral("_Maggioranze.txt");
}

std::optional<NomeAssemblea> AnalizzaNomeAssemblea(const QString& nome) {
    // The fixed layout reaches index 21, the condominium's first character. This length check
    // keeps every at() call below within the string.
    if (nome.size() < 22) return std::nullopt;
    const bool data = DueCifre(nome, 0, 1, 31) && nome.at(2) == QLatin1Char('-') &&
                      DueCifre(nome, 3, 1, 12) && nome.at(5) == QLatin1Char('-') &&
                      QuattroCifre(nome, 6);
    // For "22-12-2001 ore 21,00 Esempio": " ore " sits at 10 to 14, the hour at 15 to 16 (0 to
    // 23), the comma at 17, the minutes at 18 to 19 (0 to 59) and a blank at 20.
    const bool ora = nome.mid(10, 5) == QLatin1String(" ore ") && DueCifre(nome, 15, 0, 23) &&
                     nome.at(17) == QLatin1Char(',') && DueCifre(nome, 18, 0, 59) &&
                     nome.at(20) == QLatin1Char(' ');
    // A condominium's file name begins with a letter or a digit, never a blank.
    if (!data || !ora || nome.at(21).isSpace() || PulisciStringa(nome.mid(21)).isEmpty())
        return std::nullopt;
    // For the example this gives data "22-12-2001", ora "21,00" and condominio "Esempio".
    return NomeAssemblea{nome.left(10), nome.mid(15, 5), nome.mid(21)};
}

QString NomeAssembleaCorrente(const AssembleaPreparata& preparata) {
    const auto& a = preparata.AssembleaCorrente;
    // The name is built from the raw field values and then cleaned, so RegistraAssemblea can check
    // it with the same parser that reads names back.
    return PulisciStringa(NomeFileAssemblea(a.DataSecondaConvocazione.Grezzo(),
                                            a.OraSecondaConvocazione.Grezzo(),
                                            a.Condominio.Grezzo()));
}

bool CaricaAssemblea(ServiziProgramma& servizi, const Percorsi& percorsi,
                     AssembleaPreparata& preparata, FileInCorso& inCorso, const QString& nome) {
    const auto parti = AnalizzaNomeAssemblea(nome);
    // The name is parsed before anything is assigned, so a name that fails the check leaves
    // preparata and inCorso untouched.
    if (!parti) return false;
    preparata.AssembleaCorrente.DataSecondaConvocazione = parti->data;
    preparata.AssembleaCorrente.OraSecondaConvocazione = parti->ora;
    preparata.AssembleaCorrente.Condominio = parti->condominio;
    const QString agenda = PercorsoAgenda(percorsi, nome);
    // The agenda's path is recorded in inCorso right after the read, so later writes go back to
    // the file that was loaded.
    LeggiScriviODG(servizi, ModoLeggi, agenda, preparata.VociODG);
    ImpostaPercorsoODG(inCorso, agenda);
    LeggiScriviDatiAssemblea(servizi, percorsi, preparata, ModoLeggi, PercorsoDati(percorsi, nome));
    // This comes last because it is given AssembleaCorrente, which the three assignments above
    // have just filled.
    inCorso.ImpostaNomeVerbale(percorsi.CartellaVerbali, preparata.AssembleaCorrente);
    return true;
}

bool RegistraAssemblea(ServiziProgramma& g, const Percorsi& percorsi,
                       const AssembleaPreparata& preparata) {
    const QString nome = NomeAssembleaCorrente(preparata);
    // Without the date, the time or the condominium the files would get a name that no
    // list shows again (after a resumption AssembleaCorrente may be empty).
    if (!AnalizzaNomeAssemblea(nome)) {
        g.MostraMessaggio(QStringLiteral("IMPOSSIBILE REGISTRARE: L'ASSEMBLEA NON HA\r\n"
                                         "DATA, ORA O CONDOMINIO VALIDI"),
                          StileMsg::Esclamazione, QString());
        return false;
    }
    // The result of the two writes is passed through unchanged.
    return RegistraODGEDatiAssemblea(g, percorsi, preparata, PercorsoAgenda(percorsi, nome),
                                     PercorsoDati(percorsi, nome));
}

void ImpostaAssembleaInCorso(const Percorsi& percorsi, FileInCorso& inCorso) {
    // For example, the working folder becomes CartellaInCorso + "/" + NomeVerbale, so it depends
    // on NomeVerbale having been set beforehand.
    inCorso.CartellaAssembleaInCorso =
        percorsi.CartellaInCorso + QLatin1Char('/') + inCorso.NomeVerbale;
    inCorso.ImpostaFileAssembleaInCorso();
}

void PreparaGestione(Messaggi& g, const FileInCorso& inCorso, SegnaliCatena& segnali) {
    // A resumed run always keeps the minutes already written and asks no question.
    if (segnali.RipresaInCorso == StatoRipresa::DaRicaricare) {
        segnali.MantieniVerbale = VerbalePrecedente::Mantieni;
        return;
    }
    // A new run replaces the minutes by default. The question below is asked only when the minutes
    // file already exists.
    segnali.MantieniVerbale = VerbalePrecedente::Sostituisci;
    if (QFileInfo::exists(inCorso.FileVerbaleTXT)) {
        const int r = g.MostraMessaggio(QStringLiteral("Il verbale\r\n") + inCorso.FileVerbaleTXT +
                                            QStringLiteral("\r\nesiste già.\r\n"
                                                           "Vuoi mantenere i dati già scritti ?"),
                                        StileMsg::SiNo + StileMsg::Domanda,
                                        QStringLiteral("VERBALE ASSEMBLEA"));
        // Any answer other than Si replaces the minutes.
        segnali.MantieniVerbale =
            r == RispostaMsg::Si ? VerbalePrecedente::Mantieni : VerbalePrecedente::Sostituisci;
    }
}
