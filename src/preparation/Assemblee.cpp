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

QString PercorsoAgenda(const Globali& g, const QString& nome) {
    return g.CartellaAssemblee + QLatin1Char('/') + nome;
}

QString PercorsoDati(const Globali& g, const QString& nome) {
    return g.CartellaDatiAssemblee + QLatin1Char('/') + nome +
           QLatin1String(NomiFissi::SuffissoDatiAssemblea);
}

QString PercorsoMaggioranze(const Globali& g, const QString& nome) {
    return g.CartellaDatiAssemblee + QLatin1Char('/') + nome + QStringLiteral("_Maggioranze.txt");
}

std::optional<NomeAssemblea> AnalizzaNomeAssemblea(const QString& nome) {
    if (nome.size() < 22) return std::nullopt;
    const bool data = DueCifre(nome, 0, 1, 31) && nome.at(2) == QLatin1Char('-') &&
                      DueCifre(nome, 3, 1, 12) && nome.at(5) == QLatin1Char('-') &&
                      QuattroCifre(nome, 6);
    const bool ora = nome.mid(10, 5) == QLatin1String(" ore ") && DueCifre(nome, 15, 0, 23) &&
                     nome.at(17) == QLatin1Char(',') && DueCifre(nome, 18, 0, 59) &&
                     nome.at(20) == QLatin1Char(' ');
    // A condominium's file name begins with a letter or a digit, never a blank.
    if (!data || !ora || nome.at(21).isSpace() || PulisciStringa(nome.mid(21)).isEmpty())
        return std::nullopt;
    return NomeAssemblea{nome.left(10), nome.mid(15, 5), nome.mid(21)};
}

QString NomeAssembleaCorrente(const Globali& g) {
    const auto& a = g.AssembleaCorrente;
    return PulisciStringa(Globali::NomeFileAssemblea(a.DataSecondaConvocazione.Grezzo(),
                                                     a.OraSecondaConvocazione.Grezzo(),
                                                     a.Condominio.Grezzo()));
}

bool CaricaAssemblea(Globali& g, const QString& nome) {
    const auto parti = AnalizzaNomeAssemblea(nome);
    if (!parti) return false;
    g.AssembleaCorrente.DataSecondaConvocazione = parti->data;
    g.AssembleaCorrente.OraSecondaConvocazione = parti->ora;
    g.AssembleaCorrente.Condominio = parti->condominio;
    const QString agenda = PercorsoAgenda(g, nome);
    LeggiScriviODG(g, ModoLeggi, agenda, g.VociODG);
    ImpostaPercorsoODG(g, agenda);
    LeggiScriviDatiAssemblea(g, ModoLeggi, PercorsoDati(g, nome));
    g.ImpostaNomeVerbale();
    return true;
}

bool RegistraAssemblea(Globali& g) {
    const QString nome = NomeAssembleaCorrente(g);
    // Without the date, the time or the condominium the files would get a name that no
    // list shows again (after a resumption AssembleaCorrente may be empty).
    if (!AnalizzaNomeAssemblea(nome)) {
        g.MostraMessaggio(QStringLiteral("IMPOSSIBILE REGISTRARE: L'ASSEMBLEA NON HA\r\n"
                                         "DATA, ORA O CONDOMINIO VALIDI"),
                          StileMsg::Esclamazione, QString());
        return false;
    }
    return RegistraODGEDatiAssemblea(g, PercorsoAgenda(g, nome), PercorsoDati(g, nome));
}

void ImpostaAssembleaInCorso(Globali& g) {
    g.CartellaAssembleaInCorso = g.CartellaInCorso + QLatin1Char('/') + g.NomeVerbale;
    g.ImpostaFileAssembleaInCorso();
}

void PreparaGestione(Globali& g) {
    if (g.RipresaInCorso == StatoRipresa::DaRicaricare) {
        g.MantieniVerbale = VerbalePrecedente::Mantieni;
        return;
    }
    g.MantieniVerbale = VerbalePrecedente::Sostituisci;
    if (QFileInfo::exists(g.FileVerbaleTXT)) {
        const int r = g.MostraMessaggio(QStringLiteral("Il verbale\r\n") + g.FileVerbaleTXT +
                                            QStringLiteral("\r\nesiste già.\r\n"
                                                           "Vuoi mantenere i dati già scritti ?"),
                                        StileMsg::SiNo + StileMsg::Domanda,
                                        QStringLiteral("VERBALE ASSEMBLEA"));
        g.MantieniVerbale =
            r == RispostaMsg::Si ? VerbalePrecedente::Mantieni : VerbalePrecedente::Sostituisci;
    }
}
