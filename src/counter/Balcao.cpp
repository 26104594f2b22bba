/*
 * Gives the counter screens their shared building blocks and enters those screens in the form
 * registry. The helpers create tables, buttons and data edits under the owner passed in, so Qt
 * deletes them with it; tables come back closed, for the caller to order and open. Registration
 * only stores factories under class names, and a screen is built when its name is asked for.
 */
#include "Balcao.h"

#include "BemaVend.h"
#include "BemaVend1.h"
#include "BuscaCupom.h"
#include "BuscarClientes.h"
#include "DialogosVenda.h"
#include "GeraParc.h"
#include "LancaCheques.h"
#include "OpcoesTEF.h"
#include "SelecionaCartao.h"
#include "TelaOK.h"
#include "U_ConsCupom.h"
#include "U_ImpPed.h"
#include "core/Registry.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>

namespace counter {

namespace {

// The lambda captures nothing, so T itself carries the class to build; T needs a constructor
// taking the owner and must derive from vcl::TForm.
template <class T> void registra(const char* classe) {
    core::RegisterForm(QLatin1String(classe), [](QWidget* owner) -> vcl::TForm* { return new T(owner); });
}

} // namespace

bde::Table* TabelaDaTela(QObject* dono, const QString& tabela, const QString& banco) {
    auto* t = new bde::Table(dono);
    t->SetDatabaseName(banco);
    t->SetTableName(tabela);
    return t;
}

// Takes the database before the file, the reverse of TabelaDaTela; both are plain text, so swapped
// arguments would still compile.
bde::Table* TabelaNomeada(QObject* dono, const char* nome, const char* base, const char* arquivo) {
    bde::Table* t = TabelaDaTela(dono, QLatin1String(arquivo), QLatin1String(base));
    t->setObjectName(QLatin1String(nome));
    return t;
}

QPushButton* BotaoDaTela(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

vcl::TDBEdit* CampoDaTela(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* campo) {
    auto* e = new vcl::TDBEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->SetDataSource(fonte);
    e->SetDataField(QLatin1String(campo));
    return e;
}

void MostraTotalDoCupom(vcl::TDBEdit* total) {
    // Read by the cashier from a step away: large, bold, black; the cashier never types in it.
    total->SetReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fonte = total->font();
    // Doubles whatever size the field has now, so call this once per field: 9 points become 18,
    // and a second call would give 36.
    fonte.setPointSizeF(fonte.pointSizeF() * 2);
    fonte.setBold(true);
    total->setFont(fonte);
    total->setMinimumWidth(QFontMetrics(fonte).horizontalAdvance(QStringLiteral("000.000,00")) + 16);
}

namespace {
// Child of the watched widget, so it goes when that widget does; the guarded pointers cover a
// field or source deleted earlier. The constructor applies the current visibility, since no event
// reports a state already reached.
class LigacaoVisivel : public QObject {
public:
    LigacaoVisivel(vcl::TDBEdit* campo, QWidget* quem, bde::DataSource* fonte)
        : QObject(quem), m_campo(campo), m_fonte(fonte) {
        quem->installEventFilter(this);
        liga(quem->isVisible());
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) liga(e->type() == QEvent::Show);
        // The event is only observed; returning true would keep it from the widget.
        return false;
    }

private:
    void liga(bool sim) {
        // Compared first, so a repeated show or hide does not bind the field again.
        if (m_campo && m_campo->DataSource() != (sim ? m_fonte.data() : nullptr))
            m_campo->SetDataSource(sim ? m_fonte.data() : nullptr);
    }
    QPointer<vcl::TDBEdit> m_campo;
    QPointer<bde::DataSource> m_fonte;
};
} // namespace

void LigadoEnquantoVisivel(vcl::TDBEdit* campo, QWidget* quem, bde::DataSource* fonte) {
    new LigacaoVisivel(campo, quem, fonte);
}

void LimitaAoInicio(bde::Table& tabela, const QString& texto) {
    if (texto.isEmpty()) {
        tabela.CancelRange();
    } else {
        tabela.FindNearest({texto});
        // The upper bound adds character 255: by character code, "AB" takes in "ABC" but not "AC".
        tabela.SetRange({texto}, {texto + QChar(0xFF)});
    }
    tabela.First();
}

// Must run before any of these names is requested; the last three calls let other screens register
// themselves, TVenda_balcao with a routine besides its form.
void RegistraBalcao() {
    registra<TGeraParcelas>("TGeraParcelas");
    registra<TFBuscaCliente>("TFBuscaCliente");
    registra<TFObservacoesCliente>("TFObservacoesCliente");
    registra<TFLancaCheques2>("TFLancaCheques2");
    registra<TFCaixaFechado>("TFCaixaFechado");
    registra<TFConfirma>("TFConfirma");
    registra<TConfiguraCarne>("TConfiguraCarne");
    registra<TFBuscaCupom>("TFBuscaCupom");
    registra<TF_ConsCupom>("TF_ConsCupom");
    registra<TFSelecionaCartao>("TFSelecionaCartao");
    registra<TOpcoesTEF>("TOpcoesTEF");
    registra<TTelaOK>("TTelaOK");
    RegistraVendaBalcao();
    RegistraVendaBalcao1();
    RegistraImpPed();
}

} // namespace counter
