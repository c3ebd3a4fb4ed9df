// Opening: a game goes wrong at home and you wake up somewhere round.
#include "story/es/scenes.h"

namespace es {

// Four pages, then room. Page 3's «la última» turns page 1's evening game into the last game ever,
// so the two pages must change together; the translators' notes name intro/page 1 and intro/page 4
// by these page numbers, counted from 1. Any edit here changes po/nubo.pot, and the catalogue test
// fails until it is written again.
constinit const Scene intro = {
    .id = "intro",
    .pages = {
        {
            "Juegas en casa a tu videojuego favorito: la última partida, como cada tarde.",
        },
        {
            "De pronto el monitor empieza a parpadear como una discoteca con hipo.",
            "La tarjeta aceleradora de gráficos tiene sus días malos, eso ya lo sabías,",
            "pero nunca, jamás, te había hecho algo así.",
        },
        {
            "La partida, evidentemente, se ha ido al garete: esta vez sí que es la última.",
        },
        {
            "Sin saber cómo ni en qué momento, ya no estás en casa.",
            "Estás en una habitación circular de paredes blancas y lisas, de unos",
            "cuatro metros de diámetro, como el interior de un yogur gigante.",
            "Casi todo el suelo lo ocupa una colchoneta, circular también, sobre",
            "la que estás sentad@ con las piernas estiradas. Si esto es un yogur,",
            "tú eres el tropezón.",
        },
    },
    .then = {.next = &room},
};

// The header keeps its closing blank, and a translation that drops it is a slip the catalogue test
// names. Options are numbered by position in the catalogue (room/option 2/key is d), so reordering
// them renames their entries.
constinit const Scene room = {
    .id = "room",
    .pages = {
        {
            "No hay puertas ni ventanas ni abrefácil: aparentemente, no hay salida.",
        },
    },
    .menu = {
        .header = " Opciones: ",
        .options = {
            {"a", &airplane, {"acostarte e intentar dormir"}},
            {"d", &mattress_fall, {"dar saltos sobre la colchoneta"}},
            {"e", &walls, {"examinar las paredes"}},
            {"n", &idle, {"no hacer absolutamente nada y seguir como ahora"}},
        },
        .info = {
            "salir->salir del juego (disponible en todas las listas de opciones)",
        },
        .fallback = &intro,
    },
};

// Doing nothing leads back to room, so the same menu comes round again.
constinit const Scene idle = {
    .id = "idle",
    .pages = {
        {
            "No haces absolutamente nada y, como era de esperar, no pasa nada.",
            "Sigues en la habitación circular, sentad@ en la colchoneta,",
            "decidiendo qué hacer con tu vida, o al menos con los próximos minutos.",
        },
    },
    .then = {.next = &room, .pause = true},
};

}  // namespace es
