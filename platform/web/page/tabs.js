// One tab plays at a time: the page's tabs share one storage, so they tell each other over a
// BroadcastChannel which one has the game, and the one asked to give it up saves it first.
//   who       a tab about to play asks; the tab that plays (or asked first) answers `here`
//   take      "continue here": the playing tab saves, stops and answers `released` with the
//             files it kept, which the taker starts from
// A playing tab marks the storage until its page goes; a tab that finds no mark plays at once
// and stops only when a tab that started with it asked first.

const ANSWER_MS = 300;               // how long a tab waits to hear of another before it plays
const TAKE = 'concentric/take';      // in sessionStorage across the reload that takes the game
const MARK = 'concentric/.playing';  // in localStorage while a tab plays

function store(kind) {
    try {
        return globalThis[kind] ?? null;
    } catch {
        return null;  // refused
    }
}

export function createTabs() {
    const channel =
        typeof BroadcastChannel === 'function' ? new BroadcastChannel('concentric') : null;
    const id = Math.random();
    let playing = false;
    let waiting = null;  // {kind, at, done}: this tab's question, until answered or timed out
    let giveUp = () => [];
    let lost = null;  // stops the game without saving, once told another tab has it
    let wasLost = false;

    const mark = (on) => {
        try {
            if (on)
                store('localStorage')?.setItem(MARK, String(id));
            else if (store('localStorage')?.getItem(MARK) === String(id))
                store('localStorage').removeItem(MARK);
        } catch {
            // full or refused: a later tab asks first all the same
        }
    };

    const post = (message) => channel.postMessage({...message, from: id});
    const askedFirst = (m) => waiting.at < m.at || (waiting.at === m.at && id < m.from);

    // Resolves {play, files}: files the releasing tab kept, null to read the storage.
    function ask(kind) {
        if (!channel) return Promise.resolve({play: true, files: null});
        return new Promise((done) => {
            const question = {kind, at: Date.now()};
            // A tab that gave the game up meanwhile has no more question.
            question.done = (turn) => {
                clearTimeout(timer);
                if (waiting !== question) return;
                waiting = null;
                playing = turn.play;
                if (playing) mark(true);
                done(turn);
            };
            const timer = setTimeout(() => question.done({play: true, files: null}), ANSWER_MS);
            waiting = question;
            post({kind, at: question.at});
        });
    }

    if (channel) {
        channel.onmessage = ({data: m}) => {
            if (m.kind === 'who') {
                if (playing || (waiting && (waiting.kind === 'take' || askedFirst(m))))
                    post({kind: 'here'});
            } else if (m.kind === 'here') {
                if (waiting?.kind === 'who') waiting.done({play: false, files: null});
            } else if (m.kind === 'take') {
                if (!playing) return;
                playing = false;
                waiting = null;
                post({kind: 'released', to: m.from, files: giveUp()});
            } else if (m.kind === 'released' && m.to === id) {
                waiting?.done({play: true, files: m.files});
            }
        };
    }

    return {
        // At start: takes the game when "continue here" reloaded the tab, else asks for it.
        claim() {
            let take = false;
            try {
                take = store('sessionStorage')?.getItem(TAKE) != null;
                store('sessionStorage')?.removeItem(TAKE);
            } catch {
                // no session storage: the tab asks
            }
            if (take) return ask('take');
            let marked = true;
            try {
                marked = store('localStorage')?.getItem(MARK) != null;
            } catch {
                // unreadable: ask
            }
            if (marked) return ask('who');
            mark(true);
            ask('who').then((turn) => {
                if (turn.play) return;
                wasLost = true;
                lost?.();
            });
            return Promise.resolve({play: true, files: null});
        },
        // `fn()` stops the game, unsaved, when a tab that started at the same time has it.
        onLost(fn) {
            lost = fn;
            if (wasLost) fn();
        },
        // The page goes: a tab started now need not wait to hear of this one.
        leave: () => playing && mark(false),
        // Shown again after hiding: another tab may have started meanwhile. Resolves true when
        // this tab still plays.
        recheck: () => ask('who').then((turn) => turn.play),
        // `fn()` saves and stops the game when another tab takes it, and returns the files kept.
        onGiveUp(fn) { giveUp = fn; },
        // Reloads the tab, which then takes the game and starts from what the other tab saved.
        continueHere() {
            try {
                sessionStorage.setItem(TAKE, '1');
            } catch {
                // the reloaded tab asks instead, and is told the game is elsewhere again
            }
            location.reload();
        },
    };
}
