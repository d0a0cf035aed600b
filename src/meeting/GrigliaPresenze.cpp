#include "GrigliaPresenze.h"

#include "MDQRV.h"
#include "Presenze.h"
#include "Totali.h"
#include "Twips.h"

namespace {
const QColor kBlu(0, 0, 128);
const QColor kCiano(0, 255, 255);
} // namespace

GrigliaPresenze::GrigliaPresenze(Globali& g, QWidget* genitore) : GrigliaFlex(genitore), g_(g) {
    connect(this, &GrigliaFlex::MouseUscito, this, [this] { TogliEvidenziazione(); });
    connect(this, &GrigliaFlex::FocusPerso, this, [this] { TogliEvidenziazione(); });
}

double GrigliaPresenze::ImpostaColonnePresenze(double margine) {
    ImpostaFormato(QStringLiteral("<N°  |<Nome|>Millesimi|^ Presente |<Delega"));
    const double larghezze[] = {1, 7, 1.6, 1.5, 6.5};
    for (int c = 0; c < 5; ++c)
        ImpostaLarghezzaColonna(c, larghezze[c] * TwipsPerCm);
    return LarghezzaColonne() + margine;
}

void GrigliaPresenze::Riempi() {
    ImpostaRidisegno(false);
    ImpostaRighe(g_.Presenti.n() + 1);
    for (int i = 1; i <= g_.Presenti.n(); ++i) {
        const Presente& p = g_.Presenti[i];
        ImpostaTesto(i, ColonnaPresenze::Numero, QString::number(i));
        ImpostaTesto(i, ColonnaPresenze::Nome, p.Nome.Pulito());
        ImpostaTesto(i, ColonnaPresenze::Millesimi,
                     TestoMillesimi(p.Millesimi, g_.SeparatoreDecimale));
        MostraPresenza(i);
    }
    ImpostaRidisegno(true);
}

void GrigliaPresenze::MostraPresenza(int riga) {
    if (riga < 1 || riga > g_.Presenti.n() || riga >= Righe()) return;
    const Presente& p = g_.Presenti[riga];
    ImpostaTesto(riga, ColonnaPresenze::Delegato, p.Delegato.Pulito());
    StileCella stile;
    QString testo;
    if (p.Presenza == PresenteDiPersona) {
        testo = QStringLiteral("Si");
        stile.sfondo = palette().color(QPalette::Highlight);
        stile.testo = palette().color(QPalette::HighlightedText);
    } else if (p.Presenza == Rappresentato) {
        testo = QStringLiteral("Delega");
        stile.sfondo = kCiano;
        stile.testo = palette().color(QPalette::WindowText);
    }
    ImpostaTesto(riga, ColonnaPresenze::Presenza, testo);
    ImpostaStile(riga, ColonnaPresenze::Presenza, stile);
}

void GrigliaPresenze::AggiornaGriglia(bool scrivi) {
    const int corrente = RigaCorrente();
    for (int riga : SalvaPresentiCambiati(g_, scrivi))
        MostraPresenza(riga);
    ImpostaRigaCorrente(corrente);
    ImpostaColonnaCorrente(ColonnaPresenze::Numero);
}

void GrigliaPresenze::Segui(int riga, int colonna) {
    if (riga < 1) {
        TogliEvidenziazione();
        suCellaAttiva_ = false;
        ImpostaPuntatore(QCursor(Qt::ArrowCursor));
        return;
    }
    if (rigaEvidenziata_ != 0 && rigaEvidenziata_ != riga) TogliEvidenziazione();
    ImpostaRigaCorrente(riga);
    if (colonna == ColonnaPresenze::Nome || colonna == ColonnaPresenze::Delegato) {
        ImpostaPuntatore(PuntatoreMano());
        if (rigaEvidenziata_ != riga)
            ImpostaStile(riga, ColonnaPresenze::Nome, StileCella{{}, kBlu, true});
        ImpostaColonnaCorrente(colonna);
        rigaEvidenziata_ = riga;
        suCellaAttiva_ = true;
    } else {
        ImpostaPuntatore(QCursor(Qt::ArrowCursor));
        suCellaAttiva_ = false;
    }
}

void GrigliaPresenze::TogliEvidenziazione() {
    if (rigaEvidenziata_ >= 1 && rigaEvidenziata_ < Righe())
        ImpostaStile(rigaEvidenziata_, ColonnaPresenze::Nome, StileCella{});
    rigaEvidenziata_ = 0;
}
