# Adjectives compared with -er and -est: tall, taller, tallest.
<A><Pos>	<>
<A><Comp>	er
<A><Sup>	est
