// Mattress fall: through darkness onto a white plain under a red sky, and a door.
#include "story/es/scenes.h"

namespace es {

// Five pages of falling come before the single menu: the mattress sinks, turns into a plank, slows
// down as a door and fits itself into the white ground. Then a opens the door through trapdoor,
// and c runs off through run. As in every menu here, fallback names the scene itself.
constinit const Scene mattress_fall = {
    .id = "mattress_fall",
    .pages = {
        {
            "Saltas sobre la colchoneta como un@ tont@, cada vez más alto y más feliz.",
            "A los pocos botes, la colchoneta se hunde y el tropezón se va al fondo.",
        },
        {
            "La colchoneta cae, y tú con ella, tumbad@ boca abajo y agarrad@ a sus",
            "bordes con la desesperación de quien se aferra a su último argumento.",
            "La aceleración te marea: el estómago se te queda unos metros más arriba.",
            "Todo está completamente a oscuras, y solo al tacto descubres que la",
            "colchoneta ya no es colchoneta, sino un tablón de madera duro y pesado.",
        },
        {
            "Sigues abrazad@ al tablón, que ahora da vueltas en todas direcciones:",
            "arriba, abajo, de lado, otra vez arriba y alguna que no sabías que existía.",
            "Se te revuelve tanto el cuerpo que vomitas, y justo en ese instante el tablón",
            "se estabiliza, con lo que al menos te ahorras morir atragantad@, que no",
            "habría sido un final muy digno.",
        },
        {
            "Poco a poco el tablón va frenando. Llega la luz, como un amanecer al que",
            "se le hubiera olvidado traer el sol, y el cielo se tiñe de un rojo clarito.",
            "Ahora ves que el tablón es en realidad una puerta de madera lisa, con su",
            "pomo y todo, y que, lejos todavía, te espera un suelo blanquísimo, como un",
            "mantel recién planchado. La caída es ya tan suave como en paracaídas.",
            "Tan suave que, en un descuido, la puerta se te escapa de las manos. Y no",
            "pasa nada: sigues cayendo junto a ella, a su ritmo, aunque ahora de pie, en",
            "un silencio incómodo que ninguna de las dos partes se atreve a romper.",
        },
        {
            "Aterrizas de pie, sin ruido, y hasta levantas los brazos para el jurado.",
            "La puerta cae junto a ti y se encaja de plano en el suelo, donde le salen",
            "un marco y unas bisagras, como si viniera así de fábrica. A tu alrededor,",
            "nada: solo un horizonte entre el suelo blanco y el cielo rojo. Y la puerta.",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"a", &trapdoor, {"abrir la puerta"}},
            {"c", &run, {"correr en cualquier dirección"}},
        },
        .fallback = &mattress_fall,
    },
};

// Offers three ways on, and none returns to the door: lost, thirst and suffocation each carry only
// pages and an ending. The door is reachable only by choosing a in mattress_fall.
constinit const Scene run = {
    .id = "run",
    .pages = {
        {
            "Echas a correr en una dirección cualquiera, sin tener ni idea de adónde.",
            "Al cabo de un buen rato, jadeando, compruebas que sigue sin haber nada más",
            "que horizonte. Estás en mitad de la nada, y la nada es bastante grande.",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"i", &lost, {"intentar volver a la puerta"}},
            {"s", &thirst, {"seguir corriendo"}},
            {"q", &suffocation, {"quedarte donde estás"}},
        },
        .fallback = &run,
    },
};

// Two pages leave the reader on the plain for all eternity. Here the sky is black, although
// earlier pages in this file describe it as red.
constinit const Scene lost = {
    .id = "lost",
    .pages = {
        {
            "Das media vuelta y desandas el camino por donde crees que has venido, pero",
            "después de buscar y rebuscar, la puerta no aparece por ningún lado.",
            "Estás completamente desorientad@: a lo mejor te has desviado y la puerta",
            "queda ya a más de un kilómetro. O a lo mejor, sencillamente, se ha",
            "esfumado. Con todo lo que llevas vivido hoy, que una puerta se vaya",
            "sin despedirse ni siquiera es lo más raro que te ha pasado desde la merienda.",
        },
        {
            "Te quedarás aquí, en medio de ninguna parte, entre un suelo blanco y un cielo",
            "que ahora es negro, durante el resto de tu vida. Y como, al parecer,",
            "aquí se puede vivir sin comer ni beber, el resto de tu vida va a ser largo:",
            "toda la eternidad, para ser exactos. Tienes tiempo de sobra para aprender",
            "a silbar, a hacer malabares con nada y a arrepentirte de aquellos saltos.",
        },
    },
    .ending = "La puerta se fue sin despedirse",
};

// Ends with thirst, hunger and cold under a navy ground and a louder red sky. No menu or then
// follows.
constinit const Scene thirst = {
    .id = "thirst",
    .pages = {
        {
            "Sigues corriendo sin rumbo, pero es inútil: no hay nada, ni lejos ni cerca.",
            "Llegan la sed, el hambre y el frío, por ese orden y sin ninguna prisa.",
            "El suelo se ha vuelto azul marino y el cielo luce un rojo más chillón que",
            "nunca. Combinan fatal, y aquí no hay dónde devolver el paisaje.",
            "Sobrevivirás unas horas, quizá unos días, si no te da por seguir corriendo.",
        },
    },
    .ending = "Paisaje sin devolución",
};

// Ending for staying put: the air gives out within about a minute and a half. Its last line looks
// back at the running choice in run.
constinit const Scene suffocation = {
    .id = "suffocation",
    .pages = {
        {
            "Te quedas quiet@ y al menos descansas un poco, que ya te tocaba. Hasta que,",
            "de repente, notas que te ahogas, por mucho que sigas inspirando y espirando",
            "a conciencia. El oxígeno debe de haber bajado del quince por ciento, o",
            "a lo mejor aquí no lo hay en absoluto. Te quedan unos segundos de vida, un",
            "minuto y medio a lo sumo: lo justo para pensar que correr no estaba tan mal.",
        },
    },
    .ending = "Correr no estaba tan mal",
};

// The one choice in this file that continues the story: l goes to sea_jump and from there to
// descent in descent.cpp, while n goes to rain.
constinit const Scene trapdoor = {
    .id = "trapdoor",
    .pages = {
        {
            "Tiras del pomo y la puerta, tumbada en el suelo, se abre como una trampilla.",
            "Te asomas. Muy abajo, a través del hueco, se ve una superficie que parece",
            "agua, una extensión enorme, como un mar entero guardado bajo un felpudo.",
            "Desde el fondo sube un viento helado que te despeina y te hace castañetear",
            "los dientes. No es lo que se dice una invitación, pero es lo único que hay.",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"l", &sea_jump, {"lanzarte al mar por el hueco de la puerta"}},
            {"n", &rain, {"no saltar y quedarte donde estás"}},
        },
        .fallback = &trapdoor,
    },
};

// Bridge between the two files. It has no menu or ending, only a then that moves to descent with
// pause set, and descent's first page carries on the sinking described here.
constinit const Scene sea_jump = {
    .id = "sea_jump",
    .pages = {
        {
            "Caes en picado y te estampas contra el agua con un golpe tremendo que,",
            "milagrosamente, ni notas. Te hundes, cada vez más hondo, sin remedio.",
            "Parece que te vas a ahogar, pero no: respiras perfectamente, como un",
            "pez por las branquias, aunque al palparte el cuello no encuentras ninguna.",
        },
    },
    .then = {.next = &descent, .pause = true},
};

// Turning down the jump: the door slams and rain pours from a cloudless red sky. Its then moves to
// flood, declared through scenes.h, with pause set.
constinit const Scene rain = {
    .id = "rain",
    .pages = {
        {
            "No te atreves a saltar, y la puerta, ofendida, se cierra sola de un portazo.",
            "Entonces algo te moja la frente: un goterón. Y otro. Luego muchos más, y la",
            "lluvia arrecia y arrecia hasta que llueve como no has visto llover jamás,",
            "y te deja tod@ empapad@ en cuestión de segundos. Lo curioso es que en todo",
            "el cielo rojizo no hay ni una nube: el agua cae, sin más, de la nada.",
        },
    },
    .then = {.next = &flood, .pause = true},
};

}  // namespace es
