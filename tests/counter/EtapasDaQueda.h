#pragma once
// The steps at which a child process selling on a counter screen is killed (SIGKILL, as a power cut), told by
// the emulated printer's state, and the item registration such a child drives through the screen's
// handlers.
#include "counter/BemaVend.h"
#include "platform/ecf/Emulador.h"

#include <QLineEdit>

namespace vendabalcaotest::queda {

// Where the child dies, told by the printer's state: before a command that changes it (antes) or after one
// it kept. `registrando`/`fechando`: the screen is registering an item or closing the coupon.
struct Momento {
    const ecf::ImpressoraEmulada& ecf;
    bool depois;
    bool registrando;
    bool fechando;
    int itens() const { return int(ecf.itens().size()); }
    bool cupom() const { return ecf.documento() == ecf::Documento::Cupom; }
};

struct Etapa {
    const char* nome;
    bool (*morre)(const Momento&);
};

inline const Etapa kEtapas[] = {
    // The coupon opened on the printer, nothing of it in the tables yet.
    {"abertura", [](const Momento& m) { return m.depois && m.cupom() && m.itens() == 0; }},
    // An item's row committed, the printer not asked yet; then the printer took it, nothing after.
    {"item1_gravado",
     [](const Momento& m) { return !m.depois && m.registrando && m.cupom() && m.itens() == 0; }},
    {"item1_impresso", [](const Momento& m) { return m.depois && m.registrando && m.itens() == 1; }},
    {"item2_gravado",
     [](const Momento& m) { return !m.depois && m.registrando && m.cupom() && m.itens() == 1; }},
    {"item2_impresso", [](const Momento& m) { return m.depois && m.registrando && m.itens() == 2; }},
    // The closing on the printer: the subtotal with its adjustment, the payment, the close.
    {"subtotal",
     [](const Momento& m) {
         return m.depois && m.fechando && m.cupom() && m.ecf.fase() == ecf::Fase::Totalizado;
     }},
    {"pagamento",
     [](const Momento& m) {
         return m.depois && m.fechando && m.cupom() && m.ecf.fase() == ecf::Fase::Pagando;
     }},
    {"fechado", [](const Momento& m) { return m.depois && m.fechando && !m.cupom(); }},
    // After the printer's close, the closing's own steps (the watch never stops there; the closing's hook
    // does): the cash book and receivables committed with the mark still down, the day file written.
    {"lancado", [](const Momento&) { return false; }},
    {"diario", [](const Momento&) { return false; }},
    // Paid by card: the client approved, the coupon closed and the voucher's receipt opened; no confirmation.
    {"cartao", [](const Momento& m) { return m.depois && m.ecf.documento() == ecf::Documento::Vinculado; }},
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
