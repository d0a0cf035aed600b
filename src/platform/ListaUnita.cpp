#include "ListaUnita.h"

#include "GrigliaFlex.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
bool Contiene(const QString& cartella, const QString& percorso) {
    return percorso == cartella || cartella == QLatin1String("/") ||
           percorso.startsWith(cartella + QLatin1Char('/'));
}
} // namespace

ListaUnita::ListaUnita(QWidget* genitore) : QComboBox(genitore) {
    setCursor(PuntatoreMano());
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int indice) {
        if (indice < 0 || indice >= voci_.size()) return;
        precedente_ = confermato_;
        confermato_ = indice;
        if (Cambiata) Cambiata(voci_.at(indice).percorso);
    });
}

QList<VoceUnita> ListaUnita::UnitaUtente(const QList<QStorageInfo>& volumi, const QString& home) {
    QList<VoceUnita> voci{{QStringLiteral("/"), QStringLiteral("/ [sistema]")}};
    const QString casa = QDir::cleanPath(home);
    if (!home.isEmpty() && casa != QLatin1String("/"))
        voci.append({casa, casa + QStringLiteral(" [cartella personale]")});
    QList<VoceUnita> rimovibili;
    for (const QStorageInfo& v : volumi) {
        if (!v.isValid()) continue;
        const QString radice = QDir::cleanPath(v.rootPath());
        const bool rimovibile = radice.startsWith(QLatin1String("/media/")) ||
                                radice.startsWith(QLatin1String("/run/media/")) ||
                                radice.startsWith(QLatin1String("/mnt/"));
        if (!rimovibile) continue;
        const bool gia = std::any_of(rimovibili.cbegin(), rimovibili.cend(),
                                     [&](const VoceUnita& u) { return u.percorso == radice; });
        if (gia) continue;
        const QString nome = v.name().isEmpty() ? QFileInfo(radice).fileName() : v.name();
        rimovibili.append({radice, radice + QStringLiteral(" [") + nome + QLatin1Char(']')});
    }
    std::sort(rimovibili.begin(), rimovibili.end(),
              [](const VoceUnita& a, const VoceUnita& b) { return a.percorso < b.percorso; });
    return voci + rimovibili;
}

void ListaUnita::Aggiorna() {
    ImpostaVoci(UnitaUtente(QStorageInfo::mountedVolumes(), QDir::homePath()));
}

void ListaUnita::ImpostaVoci(const QList<VoceUnita>& voci) {
    voci_ = voci;
    clear();
    for (const VoceUnita& v : voci_)
        addItem(v.nome);
    confermato_ = precedente_ = voci_.isEmpty() ? -1 : 0;
    setCurrentIndex(confermato_);
}

VoceUnita ListaUnita::Voce(int indice) const {
    return indice >= 0 && indice < voci_.size() ? voci_.at(indice) : VoceUnita{};
}

QString ListaUnita::Unita() const {
    return Voce(currentIndex()).percorso;
}

void ListaUnita::MostraUnitaDi(const QString& cartella) {
    const QString p = QDir::cleanPath(cartella);
    int migliore = -1;
    for (int i = 0; i < voci_.size(); ++i) {
        if (!Contiene(voci_.at(i).percorso, p)) continue;
        if (migliore < 0 || voci_.at(i).percorso.size() > voci_.at(migliore).percorso.size())
            migliore = i;
    }
    if (migliore < 0) return;
    confermato_ = precedente_ = migliore;
    setCurrentIndex(migliore);
}

void ListaUnita::Ripristina() {
    confermato_ = precedente_;
    setCurrentIndex(confermato_);
}
