#include "Presenze.h"

#include "FunNum.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "Totali.h"

void CostruisciPresenti(Globali& g) {
    g.Presenti.Svuota();
    for (int i = 1; i <= g.Proprietari.n(); ++i) {
        const Proprietario& p = g.Proprietari[i];
        Presente& r = g.Presenti.Aggiungi();
        r.Numero = static_cast<int16_t>(i);
        r.Nome = p.Nome.Grezzo();
        r.Millesimi = ValoreMillesimi(p.Millesimi.Grezzo(), g.SeparatoreDecimale);
        r.Presenza = NonChiamato;
        r.Voto = QString();
        r.Delegato = QString();
        r.DaAggiornare = 0;
    }
}

void RicostruisciProprietari(Globali& g) {
    g.Proprietari.Svuota();
    for (Presente& r : g.Presenti) {
        Proprietario& p = g.Proprietari.Aggiungi();
        p.Nome = r.Nome.Pulito();
        p.Separatore = QStringLiteral(";");
        p.Millesimi = TestoMillesimi(r.Millesimi, g.SeparatoreDecimale);
        p.FineRiga = QStringLiteral("\r\n");
        r.DaAggiornare = 1;
    }
}

std::optional<int> PresenzaRichiestaDalClic(int presenza, int colonna) {
    if (colonna == ColonnaPresenze::Nome)
        return presenza == PresenteDiPersona ? Assente : PresenteDiPersona;
    if (colonna == ColonnaPresenze::Delegato)
        return presenza == Rappresentato ? Assente : Rappresentato;
    return std::nullopt;
}

QList<int> SalvaPresentiCambiati(Globali& g, bool scrivi) {
    QList<int> righe;
    for (int i = 1; i <= g.Presenti.n(); ++i) {
        Presente& p = g.Presenti[i];
        if (!p.DaAggiornare) continue;
        p.DaAggiornare = 0;
        righe.append(i);
    }
    if (scrivi && !righe.isEmpty()) LeggiScriviPresenti(g, ModoScrivi, g.Presenti);
    return righe;
}

QStringList NomiDaNomePresente(const QString& nomePresente) {
    const QString nome = PulisciStringa(nomePresente);
    if (!nome.contains(QLatin1Char('/'))) return nome.isEmpty() ? QStringList() : QStringList{nome};
    QStringList nomi;
    for (const QString& parte : nome.split(QLatin1Char('/'))) {
        const QString p = PulisciStringa(parte);
        if (!p.isEmpty()) nomi.append(p);
    }
    return nomi;
}
