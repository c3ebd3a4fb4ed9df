// Flight attendant: you choose the attendant's sex, and it shapes what follows.
#include "story/es/scenes.h"

namespace es {

// The man and the woman are offered the same three answers; only the insult differs.
constexpr const char ask_for_juice[] = "«Tráigame un zumo de naranja, por favor»";
// Shared by the q options of attendant_male and attendant_female, both of which lead to assault.
// Keeping one copy stops the two menus from drifting apart when the wording changes.
constexpr const char proposition[] =
    "«Lo que deseo es hacértelo aquí mismo, encima del carrito de las bebidas»";
// Label of the n option in both gendered menus, leading to punch. Unlike the quoted speeches
// beside it, it is worded as an action and has no guillemets.
constexpr const char silent_punch[] =
    "no decir nada y darle un puñetazo en plena cara con todas tus fuerzas";

// Entry of the attendant branch. Its four keys lead to three scenes: h and n both go to
// attendant_blend, so the hermaphrodite and no-sex choices end the same way. The options point at
// scenes defined further down, which compiles because they are declared through scenes.h.
// constinit makes the whole initializer a compile-time constant, so the table is ready before any
// dynamic initialization and can't depend on run-time state.
constinit const Scene attendant = {
    .id = "attendant",
    .pages = {
        {
            "Estiras el brazo y pulsas el botón de llamada que hay sobre tu cabeza.",
            "La lucecita se enciende con un «ding» muy educado y, a los pocos segundos,",
            "llega por el pasillo un@ auxiliar de vuelo de sexo tan ambiguo que nadie",
            "en su sano juicio apostaría ni un céntimo por lo uno ni por lo otro: ni el",
            "pasaje, ni la tripulación, ni probablemente su propia madre.",
            "Justo cuando separa los labios para hablar, sientes, con la misma certeza",
            "con la que sabes tu nombre, que tienes el poder de asignarle un sexo.",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"m", &attendant_male, {"asignarle el sexo masculino"}},
            {"f", &attendant_female, {"asignarle el sexo femenino"}},
            {"h", &attendant_blend, {"hacerl@ hermafrodita"}},
            {"n", &attendant_blend, {"no asignarle ningún sexo"}},
        },
        .fallback = &attendant,
    },
};

// Mirrors attendant_female option for option, with the same keys z, e, q, n leading to juice,
// rebuff, assault and punch. The rebuff insult differs, and the z option's fourth element pairs
// juice_colour with rojo instead of verde.
constinit const Scene attendant_male = {
    .id = "attendant_male",
    .pages = {
        {
            "Por tu sola voluntad, y en menos de una décima de segundo, la ambigua",
            "criatura se transforma en un hombre viril, fuerte y atractivo a rabiar,",
            "con una mandíbula que parece tallada para anunciar colonia. Con su voz",
            "de tenor, que hace vibrar los portaequipajes, te pregunta: «¿Qué desea el",
            "caballero, o la dama?». Y tú, sin pensártelo dos veces, le respondes:",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"z", &juice, {ask_for_juice}, {juice_colour, "rojo"}},
            {"e", &rebuff, {"«¡Lárgate, cabestro engominado, que me tapas la película!»"}},
            {"q", &assault, {proposition}},
            {"n", &punch, {silent_punch}},
        },
        .fallback = &attendant_male,
    },
};

// Female counterpart of attendant_male. Its z option pairs juice_colour with verde, and only the e
// insult differs besides. A change to one menu usually has to be made to the other as well.
constinit const Scene attendant_female = {
    .id = "attendant_female",
    .pages = {
        {
            "Por tu sola voluntad, y en menos de una décima de segundo, la ambigua",
            "criatura se transforma en toda una mujer, femenina y atractiva a rabiar,",
            "con unas pestañas capaces de abanicar a toda la fila doce. Con su dulce",
            "voz de soprano, que hace tintinear las copas, te pregunta: «¿Qué desea el",
            "caballero, o la dama?». Y tú, sin pensártelo dos veces, le respondes:",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"z", &juice, {ask_for_juice}, {juice_colour, "verde"}},
            {"e", &rebuff, {"«¡Lárgate, bruja emperifollada, que me tapas la película!»"}},
            {"q", &assault, {proposition}},
            {"n", &punch, {silent_punch}},
        },
        .fallback = &attendant_female,
    },
};

// Reached from both h and n. It has no menu; its then moves to home_bed in descent.cpp with pause
// set. It carries no action, unlike window, which reaches the same scene carrying {crash_flag,
// "1"}.
constinit const Scene attendant_blend = {
    .id = "attendant_blend",
    .pages = {
        {
            "Al instante tu auxiliar tiene cara de hombre, melena de mujer y un cuerpo",
            "que parece reunir los atributos sexuales de ambos, en oferta de dos por",
            "uno. Horrorizad@, sales huyendo de tu asiento.",
        },
    },
    .then = {.next = &home_bed, .pause = true},
};

// Reached from the z options of the two gendered menus, which pair juice_colour with rojo or
// verde. The middle line is built by spliced from two fixed pieces around juice_colour. Because
// the scene is constinit, that call must be evaluable at compile time.
constinit const Scene juice = {
    .id = "juice",
    .pages = {
        {
            "Al cabo de un minuto o dos te traen el zumo, pero de naranja no puede ser:",
            spliced("lo delata su color ", juice_colour,
                    ", impropio de cualquier naranja que se precie."),
            "Te giras para comentarlo, pero ya no hay nadie a quien comentárselo.",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"t", &juice_drink, {"tomártelo, sea lo que sea"}},
            {"n", &juice_refuse, {"no tomártelo, por si acaso"}},
        },
        .fallback = &juice,
    },
};

// One of the two ends after juice. It carries pages and an ending title, but neither menu nor
// then.
constinit const Scene juice_drink = {
    .id = "juice_drink",
    .pages = {
        {
            "Sabiendo que difícilmente será zumo de naranja, te lo bebes de todos modos.",
            "Tiene un sabor que no habías probado nunca, y es maravilloso. Pides otro,",
            "y otro, y otro más, y sigues pidiendo y bebiendo lo mismo por toda la",
            "eternidad, porque el avión no aterriza nunca. Nadie te trae la cuenta.",
            "Quizá así seas feliz; desde luego, no se te ha oído quejarte en siglos.",
        },
    },
    .ending = "Barra libre para la eternidad",
};

// The other end after juice. The @ endings in its text stand for both grammatical genders of the
// reader.
constinit const Scene juice_refuse = {
    .id = "juice_refuse",
    .pages = {
        {
            "Decides no bebértelo: vete a saber de qué está hecho. Dejas el vaso en la",
            "bandeja y, de repente, te sientes más liger@, tan liger@ que te elevas del",
            "asiento y sales disparad@ hacia arriba, atravesando el fuselaje como si",
            "fuera papel de fumar, sin un solo chichón, hasta el cielo abierto. A esa",
            "altura deberías estar asfixiándote, pero respiras con toda normalidad.",
            "La sensación de libertad es absoluta: puedes volar adonde te dé la gana.",
        },
    },
    .ending = "Liger@ de equipaje",
};

// Reached from the e option of both gendered menus. Instead of ending here, its then moves on to
// city with pause set.
constinit const Scene rebuff = {
    .id = "rebuff",
    .pages = {
        {
            "Impasible, te contesta: «Eso no es asunto mío», y se aleja tan campante.",
            "Acto seguido sientes que desapareces del avión, como borrad@ con goma.",
        },
    },
    .then = {.next = &city, .pause = true},
};

// The text runs over two pages, each its own brace group inside pages. The branch closes with the
// title in ending and offers no further choice.
constinit const Scene assault = {
    .id = "assault",
    .pages = {
        {
            "Sin mediar palabra, tu auxiliar se abalanza sobre ti y allí mismo, delante",
            "de todo el pasaje, en mitad del pasillo y junto al carrito de las bebidas,",
            "lo hacéis con una brutalidad tan desmedida que tú, que lo habías pedido con",
            "todas las letras, acabas sintiéndote violad@ e incapaz de ponerle freno,",
            "sin que nadie a tu alrededor mueva un dedo.",
        },
        {
            "Al cabo de un buen rato se marcha como si nada, y los demás hacen",
            "lo mismo: todos siguen con sus revistas. Tú te sientes fatal. Minutos más",
            "tarde el avión aterriza en una ciudad y un país que te son del todo ajenos,",
            "y te preguntas si esto sigue siendo la Tierra a finales del siglo veinte.",
        },
    },
    .ending = "¿Sigue siendo la Tierra?",
};

// Target of the n options. It shows two pages and then ends with its own title, with no menu or
// then.
constinit const Scene punch = {
    .id = "punch",
    .pages = {
        {
            "Le sueltas un puñetazo tremendo. Tu auxiliar cae de espaldas, pero se",
            "desvanece antes de tocar la moqueta. Dos o tres pasajeros lo han visto y",
            "se hacen los despistados, no vaya a ser que los tomen por locos.",
        },
        {
            "Entonces te das cuenta de que tú también te has desvanecido: tu conciencia",
            "sigue a bordo, en el asiento de siempre, pero tu cuerpo ya no está. Quizá",
            "el alma de tu auxiliar ande por aquí cerca, frotándose la mandíbula.",
        },
    },
    .ending = "Un puñetazo al más allá",
};

}  // namespace es
