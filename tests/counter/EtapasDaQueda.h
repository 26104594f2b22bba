#pragma once
// The steps at which a child process selling on a counter screen is killed (SIGKILL, as a power cut), told by
// the emulated printer's state, and the item registration such a child drives through the screen's
// handlers.
#include "counter/BemaVend.h"
#include "platform/ecf/Emulador.h"

#include <QLineEdit>

namespace vendabalcaotest::queda {

using Quando = ecf::ImpressoraEmulada::Momento;

// Where the child dies, told by the printer's state: before a command that changes it (antes), once the
// printer kept a command but before it printed it (guardado), or after it printed it (depois).
// `registrando`/`fechando`: the screen is registering an item or closing the coupon.
struct Momento {
    const ecf::ImpressoraEmulada& ecf;
    Quando quando;
    bool registrando;
    bool fechando;
    bool antes() const { return quando == Quando::Antes; }
    bool guardado() const { return quando == Quando::Guardado; }
    bool depois() const { return quando == Quando::Depois; }
    int itens() const { return int(ecf.itens().size()); }
    bool cupom() const { return ecf.documento() == ecf::Documento::Cupom; }
    bool pagando() const { return cupom() && ecf.fase() == ecf::Fase::Pagando; }
};

struct Etapa {
    const char* nome;
    bool (*morre)(const Momento&);
};

inline const Etapa kEtapas[] = {
    // The coupon opened on the printer, nothing of it in the tables yet; the same kept but not printed.
    {"abertura", [](const Momento& m) { return m.depois() && m.cupom() && m.itens() == 0; }},
    {"abertura_meio", [](const Momento& m) { return m.guardado() && m.cupom() && m.itens() == 0; }},
    // An item's row committed, the printer not asked yet; then the printer took it (kept, or printed too).
    {"item1_gravado", [](const Momento& m) { return m.antes() && m.registrando && m.cupom() && m.itens() == 0; }},
    {"item1_meio", [](const Momento& m) { return m.guardado() && m.registrando && m.itens() == 1; }},
    {"item1_impresso", [](const Momento& m) { return m.depois() && m.registrando && m.itens() == 1; }},
    {"item2_gravado", [](const Momento& m) { return m.antes() && m.registrando && m.cupom() && m.itens() == 1; }},
    {"item2_impresso", [](const Momento& m) { return m.depois() && m.registrando && m.itens() == 2; }},
    // A credit sale's installments committed with its header, the closing not pressed yet.
    {"parcelas", [](const Momento&) { return false; }},
    // The closing on the printer: the subtotal with its adjustment, the payment, the close; each kept, and
    // kept but not printed.
    {"subtotal",
     [](const Momento& m) {
         return m.depois() && m.fechando && m.cupom() && m.ecf.fase() == ecf::Fase::Totalizado;
     }},
    {"subtotal_meio",
     [](const Momento& m) {
         return m.guardado() && m.fechando && m.cupom() && m.ecf.fase() == ecf::Fase::Totalizado;
     }},
    {"pagamento", [](const Momento& m) { return m.depois() && m.fechando && m.pagando(); }},
    {"pagamento_meio", [](const Momento& m) { return m.guardado() && m.fechando && m.pagando(); }},
    // Everything paid, the close about to be sent: what the closing wrote before the printer's close.
    {"encerrando",
     [](const Momento& m) { return m.antes() && m.fechando && m.pagando() && m.ecf.faltaPagar().isZero(); }},
    {"fechado", [](const Momento& m) { return m.depois() && m.fechando && !m.cupom(); }},
    {"fechado_meio", [](const Momento& m) { return m.guardado() && m.fechando && !m.cupom(); }},
    // After the printer's close, the closing's own steps (the watch never stops there; the closing's hook
    // does): the cash book and receivables committed with the mark still down, the day files written.
    {"lancado", [](const Momento&) { return false; }},
    {"diario", [](const Momento&) { return false; }},
    // Paid by card: the client approved, the coupon closed and the voucher's receipt opened; no confirmation.
    {"cartao", [](const Momento& m) { return m.depois() && m.ecf.documento() == ecf::Documento::Vinculado; }},
};

inline bool pagaComCartao(const char* etapa) {
    return qstrcmp(etapa, "cartao") == 0;
}

inline const Etapa* etapaDe(const QString& nome) {
    for (const Etapa& e : kEtapas)
        if (nome == QLatin1String(e.nome)) return &e;
    return nullptr;
}

// The child's state for the watch.
inline bool g_registrando = false;
inline bool g_fechando = false;

inline void registra(counter::TVenda_balcao* tela, const QString& codigo, const QString& quantidade) {
    tela->Edit_Produto->setText(codigo);
    tela->Edit_ProdutoExit();
    tela->EditVlrEnter();
    tela->EditVlrExit();
    tela->Edit1->setText(quantidade);
    tela->Edit1Exit();
    g_registrando = true;
    tela->Bbtn_registraClick();
    g_registrando = false;
}

} // namespace vendabalcaotest::queda
